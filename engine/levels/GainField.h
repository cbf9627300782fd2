#pragma once
#include <cstddef>
#include <cstdint>

#include "FrameHeader.h"
#include "Layer3SideInfo.h"

// The global_gain of one granule and channel of a layer 3 frame: every granule's level is
// 2^((global_gain - 210) / 4), so one step is 1.505 dB and changing it touches no other
// bit of the frame.

// Where global_gain stands, in bits from the first bit of the side information.
constexpr int GlobalGainBit(const TSideInfoLayout& layout, int granule, int channel)
{
    return layout.SharedBits + (granule * layout.Channels + channel) * layout.BlockBits + GlobalGainBitInBlock;
}

// The same from the frame's first byte (after the header and its CRC, when one follows).
int GlobalGainBit(const TFrameHeader& header, int granule, int channel);

// Both need a layer 3 frame whose side information is at hand.
int ReadGlobalGain(const TFrameHeader& header, const std::uint8_t* frame, int granule, int channel);
void WriteGlobalGain(const TFrameHeader& header, std::uint8_t* frame, int granule, int channel, int value);

// The CRC a protected layer 3 frame carries in its bytes 4-5: CRC-16 over header bytes 2
// and 3 and the whole side information, polynomial 0x8005 from 0xFFFF, first bit first.
std::uint16_t Layer3FrameCrc(const TFrameHeader& header, const std::uint8_t* frame);
// True when the frame carries no CRC or the one its bytes give.
bool FrameCrcHolds(const TFrameHeader& header, const std::uint8_t* frame);
// Writes Layer3FrameCrc into a protected frame; leaves an unprotected one as it is.
void RenewFrameCrc(const TFrameHeader& header, std::uint8_t* frame);
