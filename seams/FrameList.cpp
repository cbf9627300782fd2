#include "FrameList.h"

#include "FileReader.h"
#include "FrameWalk.h"
#include "JobProgress.h"

TFrameList ListFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                      TJobProgress* progress)
{
    TFrameList list;
    TFrameWalk walk(source, audioStart, audioEnd);
    while (!walk.AtEnd()) {
        const std::int64_t pos = walk.Position();
        const TFrameStep step = walk.SkipFrame();
        if (step.Bytes <= 0)
            continue;
        const TFrameHeader& header = step.Header;
        if (list.Frames.empty())
            list.First = header;
        else if (!header.AgreesWith(list.First) || header.Mono != list.First.Mono)
            list.OneFormat = false;
        std::uint8_t bytes[4] = {};
        source.ReadAt(pos, bytes, 3);
        list.Vbr = list.Vbr || (!list.Frames.empty() && list.Frames.front().Bitrate != bytes[2] >> 4);
        list.Frames.push_back({pos, static_cast<int>(step.Bytes), static_cast<std::uint8_t>(bytes[2] >> 4)});
        list.Ticks += step.Ticks;
        if (progress && (list.Frames.size() & 1023) == 0)
            progress->Check();
    }
    return list;
}
