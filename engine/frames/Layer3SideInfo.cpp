/*
 * Reads from a layer 3 frame's side information the fields that tie it to the bit reservoir. A bit
 * reader steps through the layout that SideInfoLayoutOf gives for the version and channel count.
 * WriteMainDataBegin writes the first of those fields back in place.
 */
#include "Layer3SideInfo.h"

namespace {

// Reads bits most significant first from a byte string.
class TBitReader {
public:
    explicit TBitReader(const std::uint8_t* data) : FData(data) {}
    int Read(int bits)
    {
        int value = 0;
        for (int i = 0; i < bits; ++i, ++FBit)
            value = (value << 1) | ((FData[FBit >> 3] >> (7 - (FBit & 7))) & 1);
        return value;
    }
    void Skip(int bits) { FBit += bits; }

private:
    const std::uint8_t* FData;
    int FBit = 0;
};

} // namespace

int TLayer3SideInfo::MainDataBytes() const
{
    int bits = 0;
    for (int g = 0; g < Granules; ++g)
        for (int c = 0; c < Channels; ++c)
            bits += Part23Length[g][c];
    // Bits are summed over every granule and channel, then rounded up to bytes. For example, 1001
    // bits gives 126 bytes.
    return (bits + 7) / 8;
}

TLayer3SideInfo ReadSideInfo(const TFrameHeader& header, const std::uint8_t* frame,
                             std::size_t avail)
{
    TLayer3SideInfo info;
    if (!header.Valid || header.Layer != 3)
        return info;
    const int offset = MainDataOffset(header);
    // The frame must hold the header, CRC and side information before any bit is read.
    if (avail < static_cast<std::size_t>(offset) || header.FrameLength < offset)
        return info;

    const bool mpeg1 = header.VersionCode == 3;
    const TSideInfoLayout& layout = SideInfoLayoutOf(header);
    info.Granules = layout.Granules;
    info.Channels = layout.Channels;
    info.MainDataArea = header.FrameLength - offset;
    // Side information starts after the 4-byte header and, when protected, the 2-byte CRC.
    TBitReader bits(frame + 4 + (header.Protected ? 2 : 0));
    const int mainDataBeginBits = mpeg1 ? 9 : 8;
    info.MainDataBegin = bits.Read(mainDataBeginBits);
    // The remaining shared bits are skipped. For MPEG 1 stereo, the 20 shared bits less 9 leaves
    // 11.
    bits.Skip(layout.SharedBits - mainDataBeginBits);
    for (int g = 0; g < info.Granules; ++g) {
        for (int c = 0; c < info.Channels; ++c) {
            info.Part23Length[g][c] = bits.Read(Part23LengthBits);
            // Only part2_3_length is read. The rest of each block (59 − 12 = 47 bits in MPEG 1) is
            // skipped to reach the next block.
            bits.Skip(layout.BlockBits - Part23LengthBits);
        }
    }
    info.Valid = true;
    return info;
}

void WriteMainDataBegin(const TFrameHeader& header, std::uint8_t* side, int begin)
{
    if (header.VersionCode == 3) {
        // MPEG 1 stores 9 bits: the top 8 fill side[0], and the lowest becomes side[1]'s top bit,
        // keeping its other 7 bits. For example, 300 gives side[0] = 150 and top bit 0.
        side[0] = static_cast<std::uint8_t>(begin >> 1);
        side[1] = static_cast<std::uint8_t>(((begin & 1) << 7) | (side[1] & 0x7F));
    } else {
        // In MPEG 2 and 2.5 the field is exactly side[0].
        side[0] = static_cast<std::uint8_t>(begin);
    }
}
