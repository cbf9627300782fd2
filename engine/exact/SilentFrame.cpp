#include "SilentFrame.h"

#include <algorithm>
#include <cstring>

#include "FrameHeader.h"

namespace {

THeaderBytes WithBitrate(const std::uint8_t* like, int bitrateIndex)
{
    return {0xFF, static_cast<std::uint8_t>(like[1] | 1), // protection bit set: no CRC
            static_cast<std::uint8_t>((bitrateIndex << 4) | (like[2] & 0x0C)),
            static_cast<std::uint8_t>(like[3] & 0xCF)}; // no mode extension
}

} // namespace

THeaderBytes FittingHeader(const std::uint8_t* like, int minLength)
{
    const THeaderBytes own = WithBitrate(like, like[2] >> 4);
    TFrameHeader h = TFrameHeader::Decode(own.data());
    if (h.Valid && h.Layer == 3 && h.FrameLength >= minLength)
        return own;
    for (int index = 1; index <= 14; ++index) {
        THeaderBytes bytes = WithBitrate(like, index);
        h = TFrameHeader::Decode(bytes.data());
        if (h.Valid && h.Layer == 3 && h.FrameLength >= minLength)
            return bytes;
    }
    return {};
}

THeaderBytes LongestHeader(const std::uint8_t* like)
{
    return WithBitrate(like, 14);
}

std::vector<std::uint8_t> SilentFrame(const THeaderBytes& header, const std::uint8_t* reservoir,
                                      std::size_t n)
{
    const TFrameHeader h = TFrameHeader::Decode(header.data());
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(h.FrameLength), 0);
    std::memcpy(frame.data(), header.data(), header.size());
    if (n > 0)
        std::memcpy(frame.data() + frame.size() - n, reservoir, n);
    return frame;
}

std::vector<std::vector<std::uint8_t>> CarrierFrames(const THeaderBytes& header, const std::uint8_t* reservoir,
                                                     std::size_t n, int count)
{
    const TFrameHeader h = TFrameHeader::Decode(header.data());
    const std::size_t area = static_cast<std::size_t>(h.FrameLength - 4 - SideInfoSize(h));
    std::vector<std::vector<std::uint8_t>> frames;
    std::size_t held = 0; // bytes the frames so far carry
    for (int i = 0; i < count; ++i) {
        const std::size_t later = static_cast<std::size_t>(count - 1 - i) * area;
        const std::size_t take = n > held + later ? std::min(area, n - held - later) : 0;
        frames.push_back(SilentFrame(header, reservoir + held, take));
        // main_data_begin: 9 bits in MPEG 1, 8 in MPEG 2 and 2.5, first in the side
        // information (no CRC follows these headers).
        std::vector<std::uint8_t>& f = frames.back();
        if (h.VersionCode == 3) {
            f[4] = static_cast<std::uint8_t>(held >> 1);
            f[5] = static_cast<std::uint8_t>(f[5] | ((held & 1) << 7));
        } else {
            f[4] = static_cast<std::uint8_t>(held);
        }
        held += take;
    }
    return frames;
}
