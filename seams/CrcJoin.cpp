#include "CrcJoin.h"

#include "Crc16.h"

namespace {

using TMatrix = std::array<std::uint16_t, 16>;

std::uint16_t Apply(const TMatrix& m, std::uint16_t v)
{
    std::uint16_t out = 0;
    for (int i = 0; i < 16; ++i)
        if (v >> i & 1)
            out ^= m[static_cast<std::size_t>(i)];
    return out;
}

TMatrix Times(const TMatrix& a, const TMatrix& b) // a after b
{
    TMatrix m{};
    for (std::size_t i = 0; i < 16; ++i)
        m[i] = Apply(a, b[i]);
    return m;
}

} // namespace

// With no initial value and no final xor the CRC is linear: the CRC of A then B is the CRC
// of A run on over |B| zero bytes, xor the CRC of B; the run over zeros is a matrix power.
const TMatrix& TCrcJoin::ShiftBy(int n)
{
    const std::size_t at = static_cast<std::size_t>(n);
    if (at >= FShifts.size()) {
        FShifts.resize(at + 1);
        FMade.resize(at + 1);
    }
    if (FMade[at])
        return FShifts[at];
    TMatrix byte{};
    const std::uint8_t zero = 0;
    for (int i = 0; i < 16; ++i)
        byte[static_cast<std::size_t>(i)] = Crc16(&zero, 1, static_cast<std::uint16_t>(1u << i));
    TMatrix result{};
    for (int i = 0; i < 16; ++i)
        result[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1u << i);
    for (; n > 0; n >>= 1) {
        if (n & 1)
            result = Times(byte, result);
        byte = Times(byte, byte);
    }
    FShifts[at] = result;
    FMade[at] = true;
    return FShifts[at];
}

void TCrcJoin::Append(std::uint16_t crc, int n)
{
    FCrc = static_cast<std::uint16_t>(Apply(ShiftBy(n), FCrc) ^ crc);
}

void TCrcJoin::Add(const std::uint8_t* bytes, std::size_t n)
{
    FCrc = Crc16(bytes, n, FCrc);
}
