/*
 * Joins MPEG frames copied as they stand. PlanJoinedFrames walks the source's frame headers, keeps
 * each frame whose start time lies in the current range and records it through Keep;
 * WriteJoinedFrames later copies the recorded byte runs. Keep extends the last run when a frame
 * starts where it ends, so neighbouring frames become one copy.
 */
#include "FrameJoin.h"

#include "ExactCut.h"
#include "FrameHeader.h"
#include "FrameWalk.h"
#include "Mp3Error.h"
#include "SafeOutput.h"

namespace {

void Keep(TFramesJoined& joined, std::int64_t pos, const TFrameStep& step, std::int64_t at, bool rangeBegins)
{
    if (!joined.Runs.empty() && joined.Runs.back().Pos + joined.Runs.back().Length == pos)
        joined.Runs.back().Length += step.Bytes;
    else
        joined.Runs.push_back({pos, step.Bytes});
    // Kept.back() below exists because the first kept frame always arrives with rangeBegins true.
    if (rangeBegins)
        joined.Kept.push_back({at, at});
    joined.Kept.back().EndTicks = at + step.Ticks;
    joined.Bytes += step.Bytes;
    joined.Ticks += step.Ticks;
}

} // namespace

TFramesJoined PlanJoinedFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                               const std::vector<TTimeRange>& ranges)
{
    TFramesJoined joined;
    TFrameWalk walk(source, audioStart, audioEnd);
    std::int64_t at = 0; // the next frame's start time
    std::size_t k = 0;
    bool rangeBegins = true;
    while (!walk.AtEnd()) {
        // Skips ranges already passed; each one passed marks the next kept frame as a new Kept
        // entry and, when another range follows, records its seam at the ticks written so far.
        while (k < ranges.size() && at >= ClampedMsToTicks(*ranges[k].End)) {
            rangeBegins = true;
            if (++k < ranges.size())
                joined.SeamTicks.push_back(joined.Ticks);
        }
        if (k == ranges.size())
            break;
        const bool kept = at >= ClampedMsToTicks(ranges[k].Start);
        const TFrameStep step = walk.SkipFrame();
        // A zero-byte step keeps nothing, but its ticks still advance at.
        if (kept && step.Bytes > 0) {
            Keep(joined, walk.Position() - step.Bytes, step, at, rangeBegins);
            rangeBegins = false;
        }
        at += step.Ticks;
    }
    return joined;
}

void WriteJoinedFrames(TFileReader& source, const TFramesJoined& joined, TSafeOutput& output)
{
    for (const TRun& run : joined.Runs)
        if (!output.CopyFrom(source, run.Pos, run.Length))
            throw SourceShrankError();
}
