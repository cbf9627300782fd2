#include "CutRequest.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ID3v1Fit.h"
#include "TagText.h"

namespace {

// Plain mode counts whole frames: to the end it takes them all; the exact cut ends where
// the timeline does.
TMilliseconds EndOf(const TCutRange& range, TCutMode mode, const TMp3Analysis& source)
{
    if (range.End)
        return *range.End;
    return mode == TCutMode::Plain ? std::numeric_limits<TMilliseconds>::max()
                                   : std::max(source.DurationMs, range.Start);
}

} // namespace

TCutTagParts CutTagParts(const TCutTags& tags, const TMp3Analysis& source, const TId3v2Source& id3v2)
{
    TCutTagParts parts;
    const std::optional<TID3v1Tag> sourceTag = source.HasID3v1Tag() ? std::optional(source.Tag) : std::nullopt;
    parts.ID3v1 = tags.ID3v1 ? EditedID3v1Tag(sourceTag, tags.Values) : TID3v1Tag{};
    parts.Leading = tags.Id3v2 ? id3v2.Render(tags.Values) : std::vector<std::uint8_t>{};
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
    const TCutRange& range = request.Ranges.front();
    TCutTagParts tags = CutTagParts(request.Tags, source, id3v2);
    TCutOutcome outcome = std::move(tags.Outcome);
    outcome.Saved = SaveSegment(source, range.Start, EndOf(range, request.Mode, source), request.Output, tags.ID3v1,
                                tags.Leading, request.Mode, TBatchCut{.Progress = progress});
    return outcome;
}
