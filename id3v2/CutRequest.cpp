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

TCutOutcome CarryOutCut(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                        TJobProgress* progress)
{
    if (request.Ranges.size() != 1)
        throw std::invalid_argument("a cut takes one range");
    const TCutRange& range = request.Ranges.front();
    const TCutTags& tags = request.Tags;

    TCutOutcome outcome;
    const std::optional<TID3v1Tag> sourceTag = source.HasID3v1Tag() ? std::optional(source.Tag) : std::nullopt;
    const TID3v1Tag id3v1 = tags.ID3v1 ? EditedID3v1Tag(sourceTag, tags.Values) : TID3v1Tag{};
    const std::vector<std::uint8_t> leading = tags.Id3v2 ? id3v2.Render(tags.Values) : std::vector<std::uint8_t>{};
    outcome.ID3v1 = HasTagHeader(id3v1);
    outcome.Id3v2 = !leading.empty();
    if (outcome.ID3v1 && tags.Values.Any())
        outcome.ShortenedInID3v1 = ID3v1ShortenedFields(EditedID3v1Values(sourceTag, tags.Values));
    outcome.Saved = SaveSegment(source, range.Start, EndOf(range, request.Mode, source), request.Output, id3v1,
                                leading, request.Mode, TBatchCut{.Progress = progress});
    return outcome;
}
