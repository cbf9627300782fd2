#include "JoinRequest.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "FileIdentity.h"
#include "FileReader.h"
#include "FrameJoin.h"
#include "FrameList.h"
#include "ID3v1Io.h"
#include "JoinKept.h"
#include "JoinPlan.h"
#include "JoinStream.h"
#include "Mp3Error.h"
#include "SafeOutput.h"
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

struct TJoinDone {
    std::int64_t Bytes = 0;
    TMilliseconds DurationMs = 0;
    std::vector<TJoinSeam> Seams;
};

TJoinDone WriteJoin(const TCutRequest& request, const TMp3Analysis& source, TFileReader& reader,
                    const std::vector<std::uint8_t>& leading, std::int64_t trailingBytes, TSafeOutput& output,
                    TJobProgress* progress)
{
    const std::vector<TTimeRange> ranges = TimeRanges(request.Ranges);
    TJoinDone done;
    if (request.Mode == TCutMode::Exact && source.Layer == 3) {
        const TFrameList frames = ListFrames(reader, source.AudioStart(), source.AudioEnd(), source.AudioFrames, progress);
        const TGaplessTimeline& timeline = source.Timeline;
        if (frames.OneFormat && frames.Count() > 0 && timeline.SamplesPerFrame == frames.First.SamplesPerFrame) {
            TJoinSource in;
            in.SamplesPerFrame = timeline.SamplesPerFrame;
            in.PrerollFrames = frames.First.VersionCode == 3 ? 1 : 2;
            in.RawStart = timeline.RawStart;
            in.Samples = timeline.Samples;
            in.Frames = frames.Count();
            std::vector<TSampleRange> samples;
            for (const TTimeRange& r : ranges)
                samples.push_back({timeline.SampleAt(r.Start), timeline.SampleAt(*r.End)});
            const TJoinPlan plan = PlanJoin(in, samples);
            const TJoinWritten written = WriteJoinedStream(reader, frames, timeline, plan, leading, output, trailingBytes);
            if (written.Done) {
                done.Bytes = written.Bytes;
                const std::int64_t rate = timeline.SampleRate;
                done.DurationMs = (written.Samples * 1000 + rate / 2) / rate;
                for (const TSeamPlace& seam : plan.Seams)
                    done.Seams.push_back({seam.Sample * 1000 / rate, seam.Frames});
                return done;
            }
        }
    }
    // On frame boundaries. (A layer 3 stream that changes its format is joined so too.)
    output.Write(leading.data(), leading.size());
    const TFramesJoined joined = WriteJoinedFrames(reader, source.AudioStart(), source.AudioEnd(), ranges, output);
    done.Bytes = static_cast<std::int64_t>(leading.size()) + joined.Bytes;
    done.DurationMs = TicksToMs(joined.Ticks);
    for (const std::int64_t ticks : joined.SeamTicks)
        done.Seams.push_back({TicksToMs(ticks), 0});
    return done;
}

} // namespace

std::string JoinRangesFault(const std::vector<TTimeRange>& ranges, TMilliseconds durationMs)
{
    if (ranges.empty())
        return "nothing is kept";
    TMilliseconds last = -1;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const TTimeRange& r = ranges[k];
        const std::string text = "range " + std::to_string(k + 1) + " (" + MsToTimeText(r.Start) + "-"
            + (r.End ? MsToTimeText(*r.End) : std::string()) + ")";
        if (r.End && *r.End <= r.Start)
            return text + " ends before it starts";
        if (r.Start < last)
            return text + " starts before the range before it ends";
        if (r.Start >= durationMs)
            return text + " starts at or after the end of the file (" + MsToTimeText(durationMs) + ")";
        if (!r.End && k + 1 < ranges.size())
            return text + " runs to the end of the file, but more ranges follow";
        last = r.EndOr(durationMs);
    }
    return {};
}

TJoinOutcome CarryOutJoin(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                          TJobProgress* progress)
{
    using enum TSaveRefusal;
    TJoinOutcome outcome;
    if (!source.Valid) {
        outcome.Cut.Saved = TSaveResult::Refused(NoValidFile, source.FileName);
        return outcome;
    }
    if (!source.HoldsAudio()) {
        outcome.Cut.Saved = TSaveResult::Refused(NoAudio, source.FileName);
        return outcome;
    }
    if (const std::string fault = JoinRangesFault(request.Ranges, source.DurationMs); !fault.empty())
        throw std::invalid_argument(fault);
    TCutTagParts tags = CutTagParts(request.Tags, source, id3v2, KeptOfJoin(request, source));
    outcome.Cut = std::move(tags.Outcome);
    TSaveResult& saved = outcome.Cut.Saved;
    if (IdentityOf(source.FileName).Size < 0) {
        saved = TSaveResult::Refused(SourceGone, source.FileName);
        return outcome;
    }
    TFileReader reader(source.FileName);
    if (!(reader.Identity() == source.Identity)) {
        saved = TSaveResult::Refused(SourceChanged, source.FileName);
        return outcome;
    }
    const auto changedMeanwhile = [&] { return !(IdentityOf(reader.Descriptor()) == source.Identity); };
    TSafeOutput output;
    if (saved = output.Create(request.Output, reader.Device(), reader.Inode()); !saved.Saved())
        return outcome;
    if (progress) {
        // About the kept share of the audio.
        TMilliseconds kept = 0;
        for (const TTimeRange& r : TimeRanges(request.Ranges))
            kept += std::min(*r.End, source.DurationMs) - r.Start;
        const double share = source.DurationMs > 0 ? static_cast<double>(kept) / static_cast<double>(source.DurationMs) : 0;
        progress->SetTotal(static_cast<std::int64_t>(tags.Leading.size())
                           + static_cast<std::int64_t>(share * static_cast<double>(source.AudioEnd() - source.AudioStart())));
        reader.WatchReads([progress](std::int64_t) { progress->Check(); });
        output.SetProgress(progress);
    }
    TJoinDone done;
    try {
        done = WriteJoin(request, source, reader, tags.Leading, HasTagHeader(tags.ID3v1) ? ID3v1TagSize : 0, output,
                         progress);
    } catch (const EMp3Error&) {
        if (changedMeanwhile()) {
            saved = TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
            return outcome;
        }
        throw;
    }
    if (HasTagHeader(tags.ID3v1))
        WriteID3v1Tag(output, tags.ID3v1);
    if (changedMeanwhile()) {
        saved = TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
        return outcome;
    }
    output.Commit();
    saved.Bytes = done.Bytes;
    saved.DurationMs = done.DurationMs;
    outcome.Seams = std::move(done.Seams);
    return outcome;
}
