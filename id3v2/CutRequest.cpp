#include "CutRequest.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

#include "FileReader.h"
#include "FrameHeader.h"
#include "FrameMarks.h"
#include "SafeOutput.h"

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

// Where the pieces' folders are, each once.
std::set<std::string> FoldersOf(const std::vector<TCutPiece>& pieces)
{
    std::set<std::string> folders;
    for (const TCutPiece& piece : pieces) {
        const std::size_t slash = piece.Output.rfind('/');
        folders.insert(slash == std::string::npos ? std::string(".")
                                                  : slash == 0 ? std::string("/") : piece.Output.substr(0, slash));
    }
    return folders;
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

TCutOutcome CarryOutCut(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                        TJobProgress* progress)
{
    if (request.Ranges.size() != 1)
        throw std::invalid_argument("a cut takes one range");
    const TTimeRange& range = request.Ranges.front();
    TCutTagParts tags = CutTagParts(request.Tags, source, id3v2, KeptOfCut(range, request.Mode, source));
    TCutOutcome outcome = std::move(tags.Outcome);
    outcome.Saved = SaveSegment(source, range.Start, EndOf(range, request.Mode, source), request.Output, tags.ID3v1,
                                tags.Leading, request.Mode, TBatchCut{.Progress = progress});
    return outcome;
}

std::vector<TCutOutcome> CarryOutPieces(const TPiecesRequest& request, const TMp3Analysis& source,
                                        const TId3v2Source& id3v2, TJobProgress* progress,
                                        const TPieceWritten& written)
{
    std::vector<TCutOutcome> outcomes;
    if (request.Pieces.empty())
        return outcomes;
    const auto count = static_cast<std::int64_t>(request.Pieces.size());
    if (progress)
        progress->SetTotal(count * StepsPerPiece);
    // One walk over the source marks where each piece begins, so that no piece walks the
    // audio before it again.
    std::unique_ptr<TFileReader> reader;
    std::unique_ptr<TFrameMarker> marker;
    if (source.Valid) {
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
        TBatchCut batch;
        if (marker)
            batch.From = CutMark(*marker, source, piece.Range.Start, request.Mode);
        batch.SyncLater = true;
        batch.Progress = progress ? &share : nullptr;
        TCutTags tags = request.Tags;
        tags.Values = Overlaid(tags.Values, piece.Values);
        const TKeptAudio kept = KeptOfCut(piece.Range, request.Mode, source);
        TCutTagParts parts = CutTagParts(tags, source, id3v2, kept);
        if (piece.Id3v2Track && tags.Id3v2) {
            TTagValues id3v2Values = tags.Values;
            id3v2Values.Track = piece.Id3v2Track;
            parts.Leading = id3v2.Render(id3v2Values, CutRendering(tags, id3v2, kept));
        }
        TCutOutcome outcome = std::move(parts.Outcome);
        outcome.Saved = SaveSegment(source, piece.Range.Start, EndOf(piece.Range, request.Mode, source), piece.Output,
                                    parts.ID3v1, parts.Leading, request.Mode, batch);
        outcomes.push_back(std::move(outcome));
        if (written)
            written(i, outcomes.back());
        if (!outcomes.back().Saved.Saved())
            break;
    }
    // Every piece is in place complete; one flush per folder makes them all durable.
    for (const std::string& folder : FoldersOf(request.Pieces))
        SyncFolder(folder);
    return outcomes;
}
