#include "Crc16.h"

#include <array>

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

} // namespace

std::uint16_t Crc16(const std::uint8_t* data, std::size_t n, std::uint16_t crc)
{
    unsigned c = crc;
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
