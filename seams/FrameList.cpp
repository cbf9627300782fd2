/*
 * Walks the audio between two offsets once with TFrameWalk and records each frame's position,
 * length, bitrate index and CRC. It also tracks whether every frame shares the first frame's
 * format and bitrate. The first step with a positive byte count sets First and the
 * bitrate-to-index table that later frames are looked up in.
 */
#include "FrameList.h"

#include <algorithm>
#include <map>

#include "Crc16.h"
#include "FileReader.h"
#include "FrameWalk.h"
#include "JobProgress.h"

namespace {

// The bitrate index of each bitrate of the first frame's version and layer.
std::map<int, std::uint8_t> BitrateIndices(const std::uint8_t* first)
{
    std::map<int, std::uint8_t> indices;
    for (int index = LowestBitrateIndex; index <= HighestBitrateIndex; ++index) {
        // Builds a header like the first frame's for each index and decodes it. Where two indices
        // decode to the same bitrate, the map keeps the later index.
        indices[TFrameHeader::Decode(HeaderLike(first, index).data()).Bitrate] = static_cast<std::uint8_t>(index);
    }
    return indices;
}

} // namespace

TFrameList ListFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                      std::int64_t expected, TJobProgress* progress)
{
    TFrameList list;
    // A negative estimate counts as 0, and 16 more slots leave room for a small undercount.
    list.Frames.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, expected) + 16));
    TFrameWalk walk(source, audioStart, audioEnd);
    std::map<int, std::uint8_t> indices;
    while (!walk.AtEnd()) {
        const std::int64_t pos = walk.Position();
        const TFrameStep step = walk.SkipFrame();
        // A step with no bytes is not recorded, and it cannot become First.
        if (step.Bytes <= 0)
            continue;
        const TFrameHeader& header = step.Header;
        const std::size_t length = static_cast<std::size_t>(step.Bytes);
        const std::uint8_t* frame = walk.Frame();
        if (list.Frames.empty()) {
            list.First = header;
            indices = BitrateIndices(frame);
        } else if (!header.AgreesWith(list.First) || header.Mono != list.First.Mono) {
            list.OneFormat = false;
        }
        // Each frame is compared with the first one only, so one odd bitrate anywhere marks the
        // list as variable.
        list.Vbr = list.Vbr || header.Bitrate != list.First.Bitrate;
        const auto index = indices.find(header.Bitrate);
        // A bitrate that is missing from the first frame's table gets index 0.
        list.Frames.push_back({pos, static_cast<int>(step.Bytes), index != indices.end() ? index->second : std::uint8_t{0},
                               Crc16(frame, length)});
        list.Ticks += step.Ticks;
        // Frames.size() & 1023 is 0 at 1024, 2048 and so on, so progress is checked once per 1024
        // frames.
        if (progress && (list.Frames.size() & 1023) == 0)
            progress->Check();
    }
    return list;
}
