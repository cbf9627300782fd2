#include "Crc16.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Eight tables, so that eight bytes are folded in per step: the music CRC runs over the
// whole cut and must not slow the copy down.
using TCrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr TCrcTables MakeTables()
{
    TCrcTables t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        t[0][i] = static_cast<std::uint16_t>(crc);
    }
    for (unsigned i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
    return t;
}

constexpr TCrcTables Tables = MakeTables();

inline unsigned Fold8(unsigned c, const std::uint8_t* data)
{
    return Tables[7][(data[0] ^ c) & 0xFF] ^ Tables[6][(data[1] ^ (c >> 8)) & 0xFF]
        ^ Tables[5][data[2]] ^ Tables[4][data[3]] ^ Tables[3][data[4]] ^ Tables[2][data[5]]
        ^ Tables[1][data[6]] ^ Tables[0][data[7]];
}

unsigned Plain(const std::uint8_t* data, std::size_t n, unsigned c)
{
    while (n >= 8) {
        c = Fold8(c, data);
        data += 8;
        n -= 8;
    }
    while (n-- > 0)
        c = (c >> 8) ^ Tables[0][(c ^ *data++) & 0xFF];
    return c;
}

// Long inputs go as four stripes at once, whose chains the processor runs side by side;
// the CRC is linear, so a stripe's CRC moved on by the stripes behind it (a CRC over as
// many zero bytes) joins them.
constexpr std::size_t Stripe = 4096;

// A CRC state carried on over n zero bytes, as two tables (low and high byte of the state).
struct TShift {
    std::array<std::array<std::uint16_t, 256>, 2> Table{};

    explicit TShift(std::size_t n)
    {
        static const std::array<std::uint8_t, Stripe> zeros{};
        std::array<unsigned, 16> basis{};
        for (int bit = 0; bit < 16; ++bit) {
            unsigned c = 1u << bit;
            for (std::size_t left = n; left > 0; left -= Stripe)
                c = Plain(zeros.data(), Stripe, c);
            basis[static_cast<std::size_t>(bit)] = c;
        }
        for (unsigned v = 0; v < 256; ++v)
            for (int bit = 0; bit < 8; ++bit)
                if (v & (1u << bit)) {
                    Table[0][v] = static_cast<std::uint16_t>(Table[0][v] ^ basis[static_cast<std::size_t>(bit)]);
                    Table[1][v] = static_cast<std::uint16_t>(Table[1][v] ^ basis[static_cast<std::size_t>(bit + 8)]);
                }
    }

    unsigned operator()(unsigned c) const { return Table[0][c & 0xFF] ^ Table[1][(c >> 8) & 0xFF]; }
};

#if defined(__x86_64__)
// With carry-less multiplication a long input is folded 64 bytes a step into four 16-byte
// lanes, several times faster than the tables: the music CRC then costs the cut next to
// nothing beside reading the frames.
//
// In a lane loaded from 16 bytes, bit r (bit r % 8 of byte r / 8) stands for x^(D - r): the
// first bit is the highest power, as the reflected CRC reads it. A lane is moved on by d
// bits, to stand where a lane d bits later stands, by multiplying its low half (the higher
// powers) by x^(d + 15) mod P and its high half by x^(d - 49) mod P, each held reflected in
// 16 bits (bit s for x^(15 - s)); the products then line up bit for bit with the later lane.
std::uint16_t Reflected(unsigned normal)
{
    unsigned r = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (normal & (1u << bit))
            r |= 1u << (15 - bit);
    return static_cast<std::uint16_t>(r);
}

// x^k mod P, P = x^16 + x^15 + x^2 + 1, with bit d for x^d.
unsigned PowerModP(int k)
{
    unsigned r = 1;
    for (int i = 0; i < k; ++i) {
        r <<= 1;
        if (r & 0x10000u)
            r ^= 0x18005u;
    }
    return r;
}

struct TFoldBy {
    std::uint64_t Low, High;
    explicit TFoldBy(int bits) : Low(Reflected(PowerModP(bits + 15))), High(Reflected(PowerModP(bits - 49))) {}
};

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i lane, __m128i by)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, by, 0x00), _mm_clmulepi64_si128(lane, by, 0x11));
}

// The CRC of n bytes, n at least 64, continued from c.
__attribute__((target("pclmul,sse2"))) unsigned Clmul(const std::uint8_t* data, std::size_t n, unsigned c)
{
    static const TFoldBy by512(512), by128(128);
    const __m128i k512 = _mm_set_epi64x(static_cast<long long>(by512.High), static_cast<long long>(by512.Low));
    const __m128i k128 = _mm_set_epi64x(static_cast<long long>(by128.High), static_cast<long long>(by128.Low));
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // The state so far enters as the first two bytes' difference.
    __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(c & 0xFFFF)));
    __m128i x1 = load(data + 16), x2 = load(data + 32), x3 = load(data + 48);
    data += 64;
    n -= 64;
    for (; n >= 64; data += 64, n -= 64) {
        x0 = _mm_xor_si128(Fold(x0, k512), load(data));
        x1 = _mm_xor_si128(Fold(x1, k512), load(data + 16));
        x2 = _mm_xor_si128(Fold(x2, k512), load(data + 32));
        x3 = _mm_xor_si128(Fold(x3, k512), load(data + 48));
    }
    x1 = _mm_xor_si128(Fold(x0, k128), x1);
    x2 = _mm_xor_si128(Fold(x1, k128), x2);
    x3 = _mm_xor_si128(Fold(x2, k128), x3);
    // What is left is 16 bytes with the same CRC as all before them, then the tail.
    std::uint8_t last[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), x3);
    return Plain(data, n, Plain(last, sizeof last, 0));
}

bool HasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul");
    return has;
}
#endif

} // namespace

std::uint16_t Crc16(const std::uint8_t* data, std::size_t n, std::uint16_t crc)
{
    unsigned c = crc;
#if defined(__x86_64__)
    if (n >= 64 && HasClmul())
        return static_cast<std::uint16_t>(Clmul(data, n, c));
#endif
    if (n >= 4 * Stripe) {
        static const TShift by1(Stripe), by2(2 * Stripe), by3(3 * Stripe);
        while (n >= 4 * Stripe) {
            unsigned c0 = c, c1 = 0, c2 = 0, c3 = 0;
            for (std::size_t i = 0; i < Stripe; i += 8) {
                c0 = Fold8(c0, data + i);
                c1 = Fold8(c1, data + Stripe + i);
                c2 = Fold8(c2, data + 2 * Stripe + i);
                c3 = Fold8(c3, data + 3 * Stripe + i);
            }
            c = by3(c0) ^ by2(c1) ^ by1(c2) ^ c3;
            data += 4 * Stripe;
            n -= 4 * Stripe;
        }
    }
    return static_cast<std::uint16_t>(Plain(data, n, c));
}
