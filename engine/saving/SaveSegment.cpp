#include "SaveSegment.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "ExactCut.h"

TSaveResult SaveSegment(const TMp3Analysis& source, TMilliseconds start, TMilliseconds end,
                        const std::string& outputName, const TID3v1Tag& tag,
                        const std::vector<std::uint8_t>& leading, TCutMode mode, const TBatchCut& batch)
{
    // Without a mark of its own the cut starts at the index's mark before it; the identity
    // check keeps the index to the file it was taken from.
    TCutBody body(start, end, mode, batch.From.Known() ? batch.From : IndexMark(source, start, mode));
    TSaveJob job;
    job.Output = outputName;
    job.Overwrite = true;
    job.Body = &body;
    job.Leading = [&leading](const TBodyPlan&) { return leading; };
    job.Trailing = tag;
    job.Progress = batch.Progress;
    job.SyncLater = batch.SyncLater;
    return RunSave(source, job);
}

namespace {

// The last audio frame (by index) and start (in ticks) a cut from start may begin its
// walk at; none when the exact cut has no frame size to count in.
std::optional<std::pair<std::int64_t, std::int64_t>> CutLimits(const TMp3Analysis& source, TMilliseconds start,
                                                                TCutMode mode)
{
    constexpr std::int64_t any = std::numeric_limits<std::int64_t>::max();
    if (mode == TCutMode::Exact && source.Layer == 3) {
        const TGaplessTimeline& timeline = source.Timeline;
        if (timeline.SamplesPerFrame <= 0)
            return std::nullopt;
        const std::int64_t wanted = (timeline.SampleAt(start) + timeline.RawStart) / timeline.SamplesPerFrame;
        return std::pair{wanted - ExactCutLeadFrames, any};
    }
    return std::pair{any, ClampedMsToTicks(start)};
}

bool ExactMode(const TMp3Analysis& source, TCutMode mode)
{
    return mode == TCutMode::Exact && source.Layer == 3;
}

} // namespace

TFrameMark CutMark(TFrameMarker& marker, const TMp3Analysis& source, TMilliseconds start, TCutMode mode)
{
    const auto limits = CutLimits(source, start, mode);
    if (!limits)
        return {};
    const TFrameMark mark = marker.MarkAtMost(limits->first, limits->second);
    return !ExactMode(source, mode) || marker.OneLayer3Format() ? mark : TFrameMark{};
}

TFrameMark IndexMark(const TMp3Analysis& source, TMilliseconds start, TCutMode mode)
{
    const auto limits = CutLimits(source, start, mode);
    if (!limits)
        return {};
    const TFrameMark mark = source.Index.AtMost(limits->first, limits->second);
    // The exact cut checks the format only of the frames it walks: one that changes before
    // the mark must be seen from the start.
    const std::int64_t odd = source.Index.FirstOddFrame();
    return !ExactMode(source, mode) || odd < 0 || odd > mark.Index ? mark : TFrameMark{};
}
