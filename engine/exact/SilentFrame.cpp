/*
 * Builds layer 3 frames that decode to silence. FittingHeader and LongestHeader pick a bitrate
 * within a stream's format. SilentFrame zero-fills a frame and puts reservoir bytes at its end.
 * CarrierFrames spreads a reservoir over several such frames and chains them with main_data_begin.
 */
#include "SilentFrame.h"

#include <algorithm>
#include <cstring>

#include "Layer3SideInfo.h"

THeaderBytes FittingHeader(const std::uint8_t* like, int minLength)
{
    // The own bitrate is tried first; otherwise indices are scanned upward, so the first fit is
    // the shortest frame that is long enough.
    const THeaderBytes own = HeaderLike(like, HeaderField::BitrateIndex.Of(like));
    TFrameHeader h = TFrameHeader::Decode(own.data());
    if (h.Valid && h.Layer == 3 && h.FrameLength >= minLength)
        return own;
    for (int index = LowestBitrateIndex; index <= HighestBitrateIndex; ++index) {
        THeaderBytes bytes = HeaderLike(like, index);
        h = TFrameHeader::Decode(bytes.data());
        if (h.Valid && h.Layer == 3 && h.FrameLength >= minLength)
            return bytes;
    }
    return {};
}

THeaderBytes LongestHeader(const std::uint8_t* like)
{
    return HeaderLike(like, HighestBitrateIndex);
}

std::vector<std::uint8_t> SilentFrame(const THeaderBytes& header, const std::uint8_t* reservoir,
                                      std::size_t n)
{
    const TFrameHeader h = TFrameHeader::Decode(header.data());
    // The zeroed bytes make the side information decode to silence; the reservoir lies against the
    // frame's end, where the next frame reaches back.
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
        // With n 500, area 400 and count 2, frame 0 takes 100 bytes (400 are left for later
        // frames) and frame 1 takes a full 400.
        const std::size_t later = static_cast<std::size_t>(count - 1 - i) * area;
        const std::size_t take = n > held + later ? std::min(area, n - held - later) : 0;
        frames.push_back(SilentFrame(header, reservoir + held, take));
        // No CRC follows these headers: the side information starts right after them.
        WriteMainDataBegin(h, frames.back().data() + 4, static_cast<int>(held));
        // held, before this add, is the back-pointer just written: the bytes the earlier frames
        // carry.
        held += take;
    }
    return frames;
}
