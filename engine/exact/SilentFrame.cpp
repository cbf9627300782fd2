#include "SilentFrame.h"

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
