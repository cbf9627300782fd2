/*
 * Cuts one span of the source, sample-exact through PlanExactCut for layer 3 or by whole frames.
 * Plan picks the mode and stores its result in FExact, or in FRuns, FTicks and FBytes, and Write
 * replays that result, so Plan must run first on the same source. A plain cut walks frames from
 * the start time until their summed ticks reach the end. It merges adjacent frames into byte runs
 * for copying.
 */
#include "CutBody.h"

#include <algorithm>

#include "FileReader.h"
#include "ExactCut.h"
#include "FrameHeader.h"
#include "FrameWalk.h"
#include "Mp3Error.h"
#include "SafeOutput.h"

TSampleRange FramesSamples(const TGaplessTimeline& timeline, std::int64_t firstTicks, std::int64_t endTicks)
{
    const auto sampleOf = [&](std::int64_t ticks) {
        // Ticks per sample is TicksPerSecond / rate. The raw sample is shifted by RawStart and
        // clamped, so frames outside the gapless samples give 0 or Samples.
        const std::int64_t raw = ticks / (TicksPerSecond / std::max(1, timeline.SampleRate));
        return std::clamp<std::int64_t>(raw - timeline.RawStart, 0, timeline.Samples);
    };
    return {sampleOf(firstTicks), sampleOf(endTicks)};
}

TBodyPlan TCutBody::Plan(const TSaveSource& source, std::int64_t trailingBytes)
{
    const TMp3Analysis& analysis = source.Analysis;
    FExact = {};
    if (FMode == TCutMode::Exact && analysis.Layer == 3) {
        const TGaplessTimeline& timeline = analysis.Timeline;
        FExact = PlanExactCut(source.Reader, analysis.AudioStart(), analysis.AudioEnd(), timeline,
                              timeline.SampleAt(FStart), timeline.SampleAt(FEnd), trailingBytes, FFrom);
        if (FExact.Possible) {
            TBodyPlan plan;
            plan.Empty = FExact.First == FExact.End;
            plan.KeptSamples = {{FExact.First, FExact.End}};
            plan.AudioBytes = FExact.AudioBytes;
            return plan;
        }
        // The stream changes its format within the cut: cut plainly.
    }
    return PlanPlain(source);
}

TBodyPlan TCutBody::PlanPlain(const TSaveSource& source)
{
    const TMp3Analysis& analysis = source.Analysis;
    TFrameMark from = FFrom;
    // The mark helps only at or before the start. Otherwise, or when the cut starts at 0, the walk
    // begins at the first audio frame.
    if (FStart <= 0 || from.Ticks > ClampedMsToTicks(FStart))
        from = {};
    TFrameWalk walk(source.Reader, from.Known() ? from.Pos : analysis.AudioStart(), analysis.AudioEnd());
    // A frame belongs to the range that holds its start time, so that cuts at the same
    // times on either side take every frame exactly once.
    const std::int64_t first = FStart > 0 ? SkipToTime(walk, FStart, from.Ticks) : 0;
    const std::int64_t until = FEnd > FStart ? ClampedMsToTicks(FEnd) : 0;
    FRuns.clear();
    FTicks = FBytes = 0;
    // first + FTicks is the next frame's start tick, so a frame is taken while it starts before
    // until, and the last one may overrun the end. An until of 0 keeps nothing.
    while (!walk.AtEnd() && until > first + FTicks) {
        const TFrameStep step = walk.SkipFrame();
        if (step.Bytes == 0)
            continue;
        const std::int64_t pos = walk.Position() - step.Bytes;
        if (!FRuns.empty() && FRuns.back().Pos + FRuns.back().Length == pos)
            FRuns.back().Length += step.Bytes;
        else
            FRuns.push_back({pos, step.Bytes});
        FBytes += step.Bytes;
        FTicks += step.Ticks;
    }
    TBodyPlan plan;
    plan.Empty = FTicks == 0;
    plan.KeptSamples = {FramesSamples(analysis.Timeline, first, first + FTicks)};
    plan.AudioBytes = FBytes;
    return plan;
}

TBodyWritten TCutBody::Write(const TSaveSource& source, TSafeOutput& output)
{
    if (FExact.Possible) {
        WriteExactCutPlan(source.Reader, FExact, output);
        // What an analysis of the new file gives: its samples.
        return {FExact.AudioBytes, GaplessLengthMs(FExact.End - FExact.First, source.Analysis.Timeline.SampleRate)};
    }
    for (const TRun& run : FRuns)
        if (!output.CopyFrom(source.Reader, run.Pos, run.Length))
            throw SourceShrankError();
    return {FBytes, FramesLengthMs(FTicks)};
}
