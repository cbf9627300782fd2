/*
 * Carries out a join of time ranges as a save. TJoinBody is the save body: Plan picks either an
 * exact layer-3 stream planned by PlanJoin or a plain join of whole frames, and stores what Write
 * then uses. Write therefore needs Plan to have run first. CarryOutJoin builds a TSaveJob around
 * the body, the tags and progress, and places chapters only when the leading tag is asked for.
 * Seams are reported only for a saved file.
 */
#include "JoinRequest.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "CutBody.h"
#include "FileReader.h"
#include "FrameJoin.h"
#include "FrameList.h"
#include "JoinKept.h"
#include "JoinPlan.h"
#include "JoinStream.h"
#include "SaveFrame.h"
#include "TimeText.h"

namespace {

// A range without an end takes every frame to the end (the frames' summed time may run past
// the gapless length).
std::vector<TTimeRange> TimeRanges(const std::vector<TTimeRange>& ranges)
{
    std::vector<TTimeRange> times;
    for (const TTimeRange& r : ranges)
        times.push_back({r.Start, r.EndOr(std::numeric_limits<TMilliseconds>::max() / 2)});
    return times;
}

// The audio of a join. Exact (layer 3 of one format): the planned stream of JoinStream.h;
// otherwise whole frames on frame boundaries (FrameJoin.h).
class TJoinBody : public TSaveBody {
public:
    // FRequest is a reference, so the body must not outlive the request. CarryOutJoin keeps both
    // in the same scope.
    explicit TJoinBody(const TCutRequest& request) : FRequest(request), FRanges(TimeRanges(request.Ranges)) {}

    std::string Fault(const TMp3Analysis& source) const override
    {
        return JoinRangesFault(FRequest.Ranges, source.DurationMs);
    }

    TBodyPlan Plan(const TSaveSource& source, std::int64_t trailingBytes) override
    {
        FTrailingBytes = trailingBytes;
        // The && chain reads the frame list only for an Exact request on layer 3. If PlanExact
        // refuses, the plain frames plan is used.
        FExact = FRequest.Mode == TCutMode::Exact && source.Analysis.Layer == 3 && PlanExact(source);
        return FExact ? ExactBodyPlan(source.Analysis) : FramesBodyPlan(source);
    }

    TBodyWritten Write(const TSaveSource& source, TSafeOutput& output) override
    {
        const TGaplessTimeline& timeline = source.Analysis.Timeline;
        if (FExact) {
            const TJoinWritten written = WriteJoinedStream(source.Reader, FFrames, timeline, FPlan, {}, output, FTrailingBytes);
            if (written.Done) {
                for (const TSeamPlace& seam : FPlan.Seams)
                    FSeams.push_back({seam.Sample * 1000 / timeline.SampleRate, seam.Frames});
                return {written.Bytes, GaplessLengthMs(written.Samples, timeline.SampleRate)};
            }
            // Nothing written: joined on frame boundaries after all.
            FramesBodyPlan(source);
        }
        WriteJoinedFrames(source.Reader, FJoined, output);
        for (const std::int64_t ticks : FJoined.SeamTicks)
            FSeams.push_back({TicksToMs(ticks), 0});
        return {FJoined.Bytes, FramesLengthMs(FJoined.Ticks)};
    }

    std::vector<TJoinSeam> Seams() const { return FSeams; }

private:
    bool PlanExact(const TSaveSource& source)
    {
        const TMp3Analysis& analysis = source.Analysis;
        const TGaplessTimeline& timeline = analysis.Timeline;
        FFrames = ListFrames(source.Reader, analysis.AudioStart(), analysis.AudioEnd(), analysis.AudioFrames, nullptr);
        // Exact is refused for mixed formats, for no frames, or when the timeline's frame size
        // differs from the frames' own.
        if (!FFrames.OneFormat || FFrames.Count() == 0 || timeline.SamplesPerFrame != FFrames.First.SamplesPerFrame)
            return false;
        TJoinSource in;
        in.SamplesPerFrame = timeline.SamplesPerFrame;
        in.PrerollFrames = PrerollFrames(FFrames.First);
        in.RawStart = timeline.RawStart;
        in.Samples = timeline.Samples;
        in.Frames = FFrames.Count();
        std::vector<TSampleRange> samples;
        for (const TTimeRange& r : FRanges)
            samples.push_back({timeline.SampleAt(r.Start), timeline.SampleAt(*r.End)});
        FPlan = PlanJoin(in, samples);
        // Returns true even when the plan keeps nothing, and plan.Empty then reports that.
        return true;
    }

    TBodyPlan ExactBodyPlan(const TMp3Analysis& source) const
    {
        TBodyPlan plan;
        const std::int64_t rawStart = source.Timeline.RawStart;
        std::int64_t kept = 0;
        for (const TPlacedRange& r : FPlan.Ranges) {
            if (!plan.KeptSamples.empty())
                plan.RemovedSamples.push_back({plan.KeptSamples.back().End, r.RawFirst - rawStart});
            plan.KeptSamples.push_back({r.RawFirst - rawStart, r.RawEnd - rawStart});
            kept += r.Length();
        }
        plan.Empty = FPlan.Samples == 0;
        // About the kept share of the audio.
        const double share = source.Timeline.Samples > 0 ? static_cast<double>(kept) / static_cast<double>(source.Timeline.Samples) : 0;
        plan.AudioBytes = static_cast<std::int64_t>(share * static_cast<double>(source.AudioEnd() - source.AudioStart()));
        return plan;
    }

    TBodyPlan FramesBodyPlan(const TSaveSource& source)
    {
        const TMp3Analysis& analysis = source.Analysis;
        FJoined = PlanJoinedFrames(source.Reader, analysis.AudioStart(), analysis.AudioEnd(), FRanges);
        TBodyPlan plan;
        for (const TFramesJoined::TKept& k : FJoined.Kept) {
            const TSampleRange kept = FramesSamples(analysis.Timeline, k.FirstTicks, k.EndTicks);
            if (!plan.KeptSamples.empty())
                plan.RemovedSamples.push_back({plan.KeptSamples.back().End, kept.First});
            plan.KeptSamples.push_back(kept);
        }
        // Empty when the joined frames add up to no ticks.
        plan.Empty = FJoined.Ticks == 0;
        plan.AudioBytes = FJoined.Bytes;
        return plan;
    }

    const TCutRequest& FRequest;
    std::vector<TTimeRange> FRanges;
    std::int64_t FTrailingBytes = 0;
    bool FExact = false;
    TFrameList FFrames;
    TJoinPlan FPlan;
    TFramesJoined FJoined;
    std::vector<TJoinSeam> FSeams;
};

} // namespace

// Checks the ranges in order and returns the first fault, naming the range by its 1-based number
// and its times.
std::string JoinRangesFault(const std::vector<TTimeRange>& ranges, TMilliseconds durationMs)
{
    if (ranges.empty())
        return "nothing is kept";
    // Starting at -1 lets a first range that starts at 0 pass the order check.
    TMilliseconds last = -1;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const TTimeRange& r = ranges[k];
        const std::string text = "range " + std::to_string(k + 1) + " (" + MsToTimeText(r.Start) + "-"
            + (r.End ? MsToTimeText(*r.End) : std::string()) + ")";
        if (r.End && *r.End <= r.Start)
            return text + " ends before it starts";
        // A range may start exactly where the one before it ends.
        if (r.Start < last)
            return text + " starts before the range before it ends";
        if (r.Start >= durationMs)
            return text + " starts at or after the end of the file (" + MsToTimeText(durationMs) + ")";
        if (!r.End && k + 1 < ranges.size())
            return text + " runs to the end of the file, but more ranges follow";
        // An open range stands for the rest of the file, so durationMs serves as its end.
        last = r.EndOr(durationMs);
    }
    return {};
}

TJoinOutcome CarryOutJoin(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                          TJobProgress* progress)
{
    TJoinOutcome outcome;
    TJoinBody body(request);
    // What the join keeps is known only once its ranges passed the body's checks: the
    // chapters are placed when the save asks for the leading tag.
    TCutTagParts tags = CutTagParts(request.Tags, source, id3v2, NothingKept(source));
    TSaveJob job;
    job.Output = request.Output;
    job.Overwrite = request.Overwrite;
    job.Body = &body;
    job.Leading = [&](const TBodyPlan&) {
        std::vector<std::uint8_t> leading = CutTagParts(request.Tags, source, id3v2, KeptOfJoin(request, source)).Leading;
        // The lambda runs inside RunSave, after outcome.Cut was moved in below, so this flag is
        // not overwritten.
        outcome.Cut.Id3v2 = !leading.empty();
        return leading;
    };
    job.Trailing = tags.ID3v1;
    job.RefuseEmpty = true;
    job.Progress = progress;
    outcome.Cut = std::move(tags.Outcome);
    outcome.Cut.Saved = RunSave(source, job);
    // Seams are taken only when the save produced a file.
    if (outcome.Cut.Saved.Saved())
        outcome.Seams = body.Seams();
    return outcome;
}
