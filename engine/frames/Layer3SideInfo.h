#pragma once
#include <cstddef>
#include <cstdint>

#include "FrameHeader.h"

// Where a layer 3 frame's main-data area starts, counted from its header's first byte.
inline int MainDataOffset(const TFrameHeader& header)
{
    return 4 + (header.Protected ? 2 : 0) + SideInfoSize(header);
}

// The largest main_data_begin a frame of this version can hold: 511 for MPEG 1, 255 else.
inline int MaxMainDataBegin(const TFrameHeader& header)
{
    return header.VersionCode == 3 ? 511 : 255;
}

// Writes main_data_begin, the first field of the side information at side: 9 bits in
// MPEG 1, 8 in MPEG 2 and 2.5. The bits after it are kept.
void WriteMainDataBegin(const TFrameHeader& header, std::uint8_t* side, int begin);

// How a layer 3 frame's side information is laid out, counted in bits from its first bit:
// the fields all granules share (main_data_begin, the private bits and, in MPEG 1, each
// channel's scale-factor selection), then one block per granule and channel (granule 0's
// channels first). Within a block global_gain follows part2_3_length (12) and big_values (9).
struct TSideInfoLayout {
    int SharedBits = 0;
    int BlockBits = 0;
    int Granules = 0;
    int Channels = 0;
};
constexpr int Part23LengthBits = 12;
constexpr int BigValuesBits = 9;
constexpr int GlobalGainBitInBlock = Part23LengthBits + BigValuesBits;
constexpr int GlobalGainBits = 8;

// [MPEG 1][two channels]: MPEG 2 and 2.5 share one layout.
constexpr TSideInfoLayout SideInfoLayouts[2][2] = {
    {{8 + 1, 63, 1, 1}, {8 + 2, 63, 1, 2}},
    {{9 + 5 + 4, 59, 2, 1}, {9 + 3 + 2 * 4, 59, 2, 2}},
};

constexpr const TSideInfoLayout& SideInfoLayoutOf(bool mpeg1, bool mono)
{
    return SideInfoLayouts[mpeg1 ? 1 : 0][mono ? 0 : 1];
}

inline const TSideInfoLayout& SideInfoLayoutOf(const TFrameHeader& header)
{
    return SideInfoLayoutOf(header.VersionCode == 3, header.Mono);
}

// The parts of a layer 3 frame's side information that tie it to the bit reservoir.
struct TLayer3SideInfo {
    bool Valid = false;
    int MainDataBegin = 0;  // bytes this frame's main data starts before its own area
    int Granules = 0;       // 2 for MPEG 1, 1 for MPEG 2 and 2.5
    int Channels = 0;
    int Part23Length[2][2] = {}; // bits of main data per granule and channel
    int MainDataArea = 0;   // bytes of the frame after header, CRC and side information

    // Bytes of main data the frame decodes, rounded up.
    int MainDataBytes() const;
};

// Reads the side information of a layer 3 frame whose header is decoded; avail is how
// many of the frame's bytes are at hand. Not valid for other layers or a short frame.
TLayer3SideInfo ReadSideInfo(const TFrameHeader& header, const std::uint8_t* frame,
                             std::size_t avail);
