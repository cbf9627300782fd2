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

} // namespace

std::uint16_t Crc16(const std::uint8_t* data, std::size_t n, std::uint16_t crc)
{
    unsigned c = crc;
    while (n >= 8) {
        c = Tables[7][(data[0] ^ c) & 0xFF] ^ Tables[6][(data[1] ^ (c >> 8)) & 0xFF]
            ^ Tables[5][data[2]] ^ Tables[4][data[3]] ^ Tables[3][data[4]] ^ Tables[2][data[5]]
            ^ Tables[1][data[6]] ^ Tables[0][data[7]];
        data += 8;
        n -= 8;
    }
    while (n-- > 0)
        c = (c >> 8) ^ Tables[0][(c ^ *data++) & 0xFF];
    return static_cast<std::uint16_t>(c);
}
