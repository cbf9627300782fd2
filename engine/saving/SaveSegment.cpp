#include "SaveSegment.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "ExactCut.h"
#include "FileIdentity.h"
#include "FileReader.h"
#include "FrameHeader.h"
#include "FrameWalk.h"
#include "ID3v1Io.h"
#include "Mp3Error.h"
#include "SafeOutput.h"

namespace {

// The output's size is known only once written: the segment's share of the audio, which
// a walk up to the cut (read, not written) only checks against a stop.
void WatchSave(TJobProgress& progress, const TMp3Analysis& source, TMilliseconds start,
               TMilliseconds end, std::size_t leading, TFileReader& reader, TSafeOutput& output)
{
    const auto onFile = [&](TMilliseconds ms) { return std::clamp<TMilliseconds>(ms, 0, source.DurationMs); };
    const double share = source.DurationMs > 0
                             ? static_cast<double>(onFile(end) - onFile(start)) / static_cast<double>(source.DurationMs)
                             : 0.0;
    const auto audio = static_cast<double>(source.AudioEnd() - source.AudioStart());
    progress.SetTotal(static_cast<std::int64_t>(leading) + static_cast<std::int64_t>(std::max(0.0, share) * audio));
    reader.WatchReads([&progress](std::int64_t) { progress.Check(); });
    output.SetProgress(&progress);
}

} // namespace

TSaveResult SaveSegment(const TMp3Analysis& source, TMilliseconds start, TMilliseconds end,
                        const std::string& outputName, const TID3v1Tag& tag,
                        const std::vector<std::uint8_t>& leading, TCutMode mode, const TBatchCut& batch)
{
    // Without a mark of its own the cut starts at the index's mark before it; the identity
    // check below keeps the index to the file it was taken from.
    TFrameMark from = batch.From.Known() ? batch.From : IndexMark(source, start, mode);
    using enum TSaveRefusal;
    if (!source.Valid)
        return TSaveResult::Refused(NoValidFile, source.FileName);
    if (!source.HoldsAudio())
        return TSaveResult::Refused(NoAudio, source.FileName);
    if (IdentityOf(source.FileName).Size < 0)
        return TSaveResult::Refused(SourceGone, source.FileName);

    TFileReader reader(source.FileName);
    // The walk's places come from the analysis: a file replaced or rewritten since then,
    // even with the same size, would be cut at the wrong places.
    if (!(reader.Identity() == source.Identity))
        return TSaveResult::Refused(SourceChanged, source.FileName);
    // A source shortened or rewritten while it is read leaves a cut that is not what was
    // asked, however far the walk got: nothing is put in place then.
    const auto changedMeanwhile = [&] { return !(IdentityOf(reader.Descriptor()) == source.Identity); };
    TSafeOutput output;
    // Both modes end alike: the ID3v1 tag, the last look at the source, then the output in place.
    const auto finish = [&](std::int64_t bytes, TMilliseconds durationMs) {
        if (HasTagHeader(tag))
            WriteID3v1Tag(output, tag);
        if (changedMeanwhile())
            return TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
        output.Commit();
        TSaveResult result;
        result.Bytes = bytes;
        result.DurationMs = durationMs;
        return result;
    };
    if (batch.SyncLater)
        output.SyncLater();
    if (TSaveResult refused = output.Create(outputName, reader.Device(), reader.Inode()); !refused.Saved())
        return refused;
    if (batch.Progress)
        WatchSave(*batch.Progress, source, start, end, leading.size(), reader, output);

    if (mode == TCutMode::Exact && source.Layer == 3) {
        const TGaplessTimeline& timeline = source.Timeline;
        TExactCutResult cut;
        try {
            cut = WriteExactCut(reader, source.AudioStart(), source.AudioEnd(), timeline,
                                timeline.SampleAt(start), timeline.SampleAt(end), leading, output,
                                HasTagHeader(tag) ? ID3v1TagSize : 0, from);
        } catch (const EMp3Error&) {
            if (changedMeanwhile())
                return TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
            throw;
        }
        if (!cut.Done && changedMeanwhile())
            return TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
        if (cut.Done) // what an analysis of the new file gives: its samples, rounded up
            return finish(cut.Bytes, SamplesToMsRoundedUp(cut.Samples, timeline.SampleRate));
        // Nothing was written: the stream changes its format within the cut.
    }

    if (!leading.empty())
        output.Write(leading.data(), leading.size());

    if (start <= 0 || from.Ticks > ClampedMsToTicks(start))
        from = {};
    TFrameWalk walk(reader, from.Known() ? from.Pos : source.AudioStart(), source.AudioEnd());
    // A frame belongs to the range that holds its start time, so that cuts at the same
    // times on either side take every frame exactly once.
    const std::int64_t first = start > 0 ? SkipToTime(walk, start, from.Ticks) : 0;
    const std::int64_t until = end > start ? ClampedMsToTicks(end) : 0;

    std::int64_t written = 0;
    std::int64_t copied = 0;
    while (!walk.AtEnd() && until > first + copied) {
        TFrameStep step = walk.CopyFrame(output);
        written += step.Bytes;
        copied += step.Ticks;
    }

    return finish(static_cast<std::int64_t>(leading.size()) + written, TicksToMsRoundedUp(copied));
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
