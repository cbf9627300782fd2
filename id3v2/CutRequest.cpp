#include "CutRequest.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "FileIdentity.h"
#include "FileReader.h"
#include "FrameHeader.h"
#include "FrameMarks.h"
#include "Mp3Error.h"
#include "SaveFrame.h"

#include "ID3v1Fit.h"
#include "TagText.h"

namespace {

// Plain mode counts whole frames: to the end it takes them all; the exact cut ends where
// the timeline does.
TMilliseconds EndOf(const TTimeRange& range, TCutMode mode, const TMp3Analysis& source)
{
    return range.EndOr(mode == TCutMode::Plain ? std::numeric_limits<TMilliseconds>::max()
                                               : std::max(source.DurationMs, range.Start));
}

// Each piece's share of the whole job, out of this many steps.
constexpr std::int64_t StepsPerPiece = 1000;

} // namespace

TKeptAudio NothingKept(const TMp3Analysis& source)
{
    TKeptAudio kept;
    kept.SampleRate = source.Timeline.SampleRate > 0 ? source.Timeline.SampleRate : source.SampleRate;
    kept.SamplesPerFrame = source.SamplesPerFrame;
    kept.SourceSamples = source.Timeline.Samples;
    return kept;
}

TKeptStretch FramesKept(const TTimeRange& range, const TMp3Analysis& source, std::int64_t outFirst)
{
    const std::int64_t spf = source.SamplesPerFrame;
    const std::int64_t frameTicks = source.SampleRate > 0 ? spf * (TicksPerSecond / source.SampleRate) : 0;
    if (frameTicks <= 0)
        return {0, 0, outFirst};
    // The frames whose start lies at or after a time: as many as start before it.
    const auto framesBefore = [&](TMilliseconds ms) {
        const std::int64_t ticks = std::max<std::int64_t>(0, ClampedMsToTicks(ms));
        return std::min(source.AudioFrames, ticks / frameTicks + (ticks % frameTicks != 0));
    };
    const std::int64_t first = framesBefore(range.Start);
    const std::int64_t end = std::max(first, framesBefore(EndOf(range, TCutMode::Plain, source)));
    const std::int64_t rawStart = source.Timeline.RawStart;
    return {first * spf - rawStart, end * spf - rawStart, outFirst};
}

TKeptAudio KeptOfCut(const TTimeRange& range, TCutMode mode, const TMp3Analysis& source)
{
    TKeptAudio kept = NothingKept(source);
    if (mode == TCutMode::Exact && source.Layer == 3) {
        const TGaplessTimeline& timeline = source.Timeline;
        kept.Stretches.push_back(
            {timeline.SampleAt(range.Start), timeline.SampleAt(EndOf(range, mode, source)), 0});
    } else {
        kept.Stretches.push_back(FramesKept(range, source, 0));
    }
    return kept;
}

namespace {

TTagRendering CutRendering(const TCutTags& tags, const TId3v2Source& id3v2, const TKeptAudio& kept)
{
    TTagRendering how;
    how.AudioChanged = !kept.WholeSource();
    how.Chapters = tags.Chapters && id3v2.Present() ? RemapChapters(id3v2.Record()->Chapters, kept)
                                                    : std::vector<TChapter>{};
    return how;
}

} // namespace

TCutTagParts CutTagParts(const TCutTags& tags, const TMp3Analysis& source, const TId3v2Source& id3v2,
                         const TKeptAudio& kept)
{
    TCutTagParts parts;
    const std::optional<TID3v1Tag> sourceTag = source.HasID3v1Tag() ? std::optional(source.Tag) : std::nullopt;
    parts.ID3v1 = tags.ID3v1 ? EditedID3v1Tag(sourceTag, tags.Values) : TID3v1Tag{};
    parts.Leading = tags.Id3v2 ? id3v2.Render(tags.Values, CutRendering(tags, id3v2, kept)) : std::vector<std::uint8_t>{};
    parts.Outcome.ID3v1 = HasTagHeader(parts.ID3v1);
    parts.Outcome.Id3v2 = !parts.Leading.empty();
    if (parts.Outcome.ID3v1 && tags.Values.Any())
        parts.Outcome.ShortenedInID3v1 = ID3v1ShortenedFields(EditedID3v1Values(sourceTag, tags.Values));
    return parts;
}

namespace {

// The tags of one piece: the request's values with the piece's over them.
TCutTagParts PieceTagParts(const TPiecesRequest& request, const TCutPiece& piece, const TMp3Analysis& source,
                           const TId3v2Source& id3v2)
{
    TCutTags tags = request.Tags;
    tags.Values = Overlaid(tags.Values, piece.Values);
    const TKeptAudio kept = KeptOfCut(piece.Range, request.Mode, source);
    TCutTagParts parts = CutTagParts(tags, source, id3v2, kept);
    if (piece.Id3v2Track && tags.Id3v2) {
        TTagValues id3v2Values = tags.Values;
        id3v2Values.Track = piece.Id3v2Track;
        parts.Leading = id3v2.Render(id3v2Values, CutRendering(tags, id3v2, kept));
    }
    return parts;
}

// The save of one cut with its tags: the leading tag is handed over once the body is planned.
TSaveJob CutJob(const std::string& output, bool overwrite, TSaveBody& body, const TCutTagParts& tags,
                TJobProgress* progress)
{
    TSaveJob job;
    job.Output = output;
    job.Overwrite = overwrite;
    job.Body = &body;
    job.Leading = [&leading = tags.Leading](const TBodyPlan&) { return leading; };
    job.Trailing = tags.ID3v1;
    job.Progress = progress;
    return job;
}

// Carries the pieces into batch, in order; false at the first refusal (outcomes then end
// with it and no piece is left).
bool WritePieces(const TPiecesRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                 TJobProgress* progress, TSaveBatch& batch, std::vector<TCutOutcome>& outcomes)
{
    // One walk over the source marks where each piece begins, so that no piece walks the
    // audio before it again.
    std::unique_ptr<TFileReader> reader;
    std::unique_ptr<TFrameMarker> marker;
    // (Only over the analysed file itself: the save refuses any other.)
    if (source.Valid && IdentityOf(source.FileName) == source.Identity) {
        reader = std::make_unique<TFileReader>(source.FileName);
        marker = std::make_unique<TFrameMarker>(*reader, source.AudioStart(), source.AudioEnd());
    }
    for (std::size_t i = 0; i < request.Pieces.size(); ++i) {
        const TCutPiece& piece = request.Pieces[i];
        const auto base = static_cast<std::int64_t>(i) * StepsPerPiece;
        // The piece's own bytes as its share of the whole.
        TJobProgress share([&](std::int64_t done, std::int64_t total) {
            if (progress)
                progress->Reach(base + (total > 0 ? done * StepsPerPiece / total : 0));
            return true;
        });
        const TFrameMark from = marker ? CutMark(*marker, source, piece.Range.Start, request.Mode) : TFrameMark{};
        TCutBody body(piece.Range.Start, EndOf(piece.Range, request.Mode, source), request.Mode,
                      from.Known() ? from : IndexMark(source, piece.Range.Start, request.Mode));
        const TCutTagParts parts = PieceTagParts(request, piece, source, id3v2);
        TCutOutcome outcome = parts.Outcome;
        outcome.Saved = batch.Add(CutJob(piece.Output, request.Overwrite, body, parts, progress ? &share : nullptr));
        outcomes.push_back(std::move(outcome));
        if (!outcomes.back().Saved.Saved())
            return false;
    }
    return true;
}

} // namespace

TCutOutcome CarryOutCut(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                        TJobProgress* progress)
{
    if (request.Ranges.size() != 1)
        throw std::invalid_argument("a cut takes one range");
    const TTimeRange& range = request.Ranges.front();
    const TCutTagParts tags = CutTagParts(request.Tags, source, id3v2, KeptOfCut(range, request.Mode, source));
    TCutOutcome outcome = tags.Outcome;
    TCutBody body(range.Start, EndOf(range, request.Mode, source), request.Mode,
                  IndexMark(source, range.Start, request.Mode));
    outcome.Saved = RunSave(source, CutJob(request.Output, request.Overwrite, body, tags, progress));
    return outcome;
}

std::vector<TCutOutcome> CarryOutPieces(const TPiecesRequest& request, const TMp3Analysis& source,
                                        const TId3v2Source& id3v2, TJobProgress* progress,
                                        const TPieceWritten& written)
{
    std::vector<TCutOutcome> outcomes;
    if (request.Pieces.empty())
        return outcomes;
    if (progress)
        progress->SetTotal(static_cast<std::int64_t>(request.Pieces.size()) * StepsPerPiece);
    TSaveBatch batch(source);
    try {
        if (!WritePieces(request, source, id3v2, progress, batch, outcomes)) {
            // None of the pieces before the refused one stays.
            for (std::size_t i = 0; i + 1 < outcomes.size(); ++i)
                outcomes[i].Saved = TSaveResult::Refused(TSaveRefusal::Withdrawn, request.Pieces[i].Output);
            if (written)
                written(outcomes.size() - 1, outcomes.back());
            return outcomes;
        }
    } catch (const EMp3Error& error) {
        if (request.Pieces.size() == 1)
            throw;
        throw EMp3Error(error.Kind(), std::string(error.what()) + " None of the pieces was saved.", error.Subject(),
                        error.SystemError(), error.Detail());
    }
    const std::vector<TSaveResult> committed = batch.CommitAll();
    bool told = false;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        outcomes[i].Saved = committed[i];
        // Every piece put in place, and the first that was not.
        if (written && !told)
            written(i, outcomes[i]);
        told = told || !committed[i].Saved();
    }
    return outcomes;
}
