#include "FrameJoin.h"

#include "FrameHeader.h"
#include "FrameWalk.h"

TFramesJoined WriteJoinedFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                                const std::vector<TTimeRange>& ranges, TSafeOutput& output)
{
    TFramesJoined joined;
    TFrameWalk walk(source, audioStart, audioEnd);
    std::int64_t at = 0; // the next frame's start time
    std::size_t k = 0;
    while (!walk.AtEnd()) {
        while (k < ranges.size() && at >= ClampedMsToTicks(*ranges[k].End)) {
            if (++k < ranges.size())
                joined.SeamTicks.push_back(joined.Ticks);
        }
        if (k == ranges.size())
            break;
        const bool kept = at >= ClampedMsToTicks(ranges[k].Start);
        const TFrameStep step = kept ? walk.CopyFrame(output) : walk.SkipFrame();
        at += step.Ticks;
        if (kept) {
            joined.Bytes += step.Bytes;
            joined.Ticks += step.Ticks;
        }
    }
    return joined;
}
