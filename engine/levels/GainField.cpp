/*
 * Locates, reads and writes the 8-bit global_gain field of a layer 3 frame's side information at
 * any bit offset, and computes the frame's CRC so a protected frame stays valid after a gain
 * changes. GlobalGainBit adds the bytes before the side information to the layout's bit position.
 * Reads and writes go through a two-byte window, and the CRC reuses Crc16 by mirroring bits.
 */
#include "GainField.h"

#include <array>

#include "Crc16.h"

namespace {

// The positions the side information's table gives, checked against the known ones.
static_assert(GlobalGainBit(SideInfoLayoutOf(true, false), 0, 0) == 41);
static_assert(GlobalGainBit(SideInfoLayoutOf(true, false), 0, 1) == 100);
static_assert(GlobalGainBit(SideInfoLayoutOf(true, false), 1, 0) == 159);
static_assert(GlobalGainBit(SideInfoLayoutOf(true, false), 1, 1) == 218);
static_assert(GlobalGainBit(SideInfoLayoutOf(true, true), 1, 0) == 18 + 59 + 21);
static_assert(GlobalGainBit(SideInfoLayoutOf(false, false), 0, 1) == 94);
static_assert(GlobalGainBit(SideInfoLayoutOf(false, true), 0, 0) == 30);

int SideInfoStart(const TFrameHeader& header)
{
    // Four header bytes, plus the two CRC bytes that follow them in a protected frame.
    return 4 + (header.Protected ? 2 : 0);
}

constexpr std::uint8_t ReversedByte(std::uint8_t b)
{
    std::uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (b & (1u << bit))
            r = static_cast<std::uint8_t>(r | (0x80u >> bit));
    return r;
}

constexpr std::uint16_t Reversed16(std::uint16_t v)
{
    return static_cast<std::uint16_t>(ReversedByte(static_cast<std::uint8_t>(v >> 8))
                                      | (ReversedByte(static_cast<std::uint8_t>(v)) << 8));
}

} // namespace

int GlobalGainBit(const TFrameHeader& header, int granule, int channel)
{
    return 8 * SideInfoStart(header) + GlobalGainBit(SideInfoLayoutOf(header), granule, channel);
}

int ReadGlobalGain(const TFrameHeader& header, const std::uint8_t* frame, int granule, int channel)
{
    const int at = GlobalGainBit(header, granule, channel);
    // Eight bits from any bit position span two bytes.
    const unsigned pair = (static_cast<unsigned>(frame[at / 8]) << 8) | frame[at / 8 + 1];
    // With at = 41, bytes 5 and 6 form pair and at % 8 is 1: a shift of 7 drops the seven bits
    // after the field, and the mask keeps the eight bits that start one bit into byte 5.
    return static_cast<int>((pair >> (8 - at % 8)) & 0xFF);
}

void WriteGlobalGain(const TFrameHeader& header, std::uint8_t* frame, int granule, int channel, int value)
{
    const int at = GlobalGainBit(header, granule, channel);
    const int shift = 8 - at % 8;
    unsigned pair = (static_cast<unsigned>(frame[at / 8]) << 8) | frame[at / 8 + 1];
    // Clears only the eight bits under the field and ORs the new value in, so the neighbouring
    // side-information bits in both bytes stay as they were.
    pair = (pair & ~(0xFFu << shift)) | ((static_cast<unsigned>(value) & 0xFFu) << shift);
    frame[at / 8] = static_cast<std::uint8_t>(pair >> 8);
    frame[at / 8 + 1] = static_cast<std::uint8_t>(pair);
}

std::uint16_t Layer3FrameCrc(const TFrameHeader& header, const std::uint8_t* frame)
{
    // The frame's CRC reads each byte from its first bit; Crc16 is the same polynomial
    // read from the last bit. Fed the bytes mirrored, it gives the frame's CRC mirrored.
    std::array<std::uint8_t, 2 + 32> covered{};
    // covered has room for the two header bytes and at most 32 bytes of side information, so
    // SideInfoSize must not exceed 32.
    const std::size_t sideInfo = static_cast<std::size_t>(SideInfoSize(header));
    covered[0] = ReversedByte(frame[2]);
    covered[1] = ReversedByte(frame[3]);
    for (std::size_t i = 0; i < sideInfo; ++i)
        covered[2 + i] = ReversedByte(frame[6 + i]);
    return Reversed16(Crc16(covered.data(), 2 + sideInfo, 0xFFFF));
}

bool FrameCrcHolds(const TFrameHeader& header, const std::uint8_t* frame)
{
    if (!header.Protected)
        return true;
    // The stored CRC is big-endian, high byte in byte 4.
    const std::uint16_t stored = static_cast<std::uint16_t>((frame[4] << 8) | frame[5]);
    return stored == Layer3FrameCrc(header, frame);
}

void RenewFrameCrc(const TFrameHeader& header, std::uint8_t* frame)
{
    if (!header.Protected)
        return;
    const std::uint16_t crc = Layer3FrameCrc(header, frame);
    frame[4] = static_cast<std::uint8_t>(crc >> 8);
    frame[5] = static_cast<std::uint8_t>(crc);
}
