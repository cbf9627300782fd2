/*
 * Turns a TPiecesAsk into a TPiecesRequest, where each segment becomes a piece with a time range,
 * an output path from the name template and layered tag values. PiecesCountFault and PiecesFault
 * find what must stop the request before anything is written. KeptRanges, SegmentRanges and
 * EmptyRangeFault give a join its ranges.
 */
#include "PiecePlan.h"

#include <algorithm>
#include <set>

#include "FileIdentity.h"
#include "PieceName.h"
#include "TagText.h"
#include "TimeText.h"

namespace {

constexpr TTagField NameTexts[] = {TTagField::Title, TTagField::Artist, TTagField::Album};

const std::string& SegmentText(const TSegment& segment, TTagField field)
{
    // Any field other than Title or Artist reads the album; callers pass only the fields of
    // NameTexts.
    return field == TTagField::Title ? segment.Title : field == TTagField::Artist ? segment.Artist : segment.Album;
}

// A piece's own tag values: the segment's texts, Over over them, and its track.
TTagValues PieceValues(const TPiecesAsk& ask, const TSegment& segment)
{
    TTagValues values;
    for (TTagField field : NameTexts)
        if (!SegmentText(segment, field).empty())
            values[field] = SegmentText(segment, field);
    values = Overlaid(values, ask.Over);
    // This happens only when Over gives no track; e.g. segment 3 of 12 gets Track "3" here, and
    // PlanPieces adds Id3v2Track "3/12".
    if (!ask.Over.Track && ask.NumberTracks)
        values.Track = std::to_string(segment.Number);
    return values;
}

TTimeRange RangeOf(const TSegment& segment, TMilliseconds duration)
{
    // A piece to the end takes every frame: plain pieces count whole frames.
    if (segment.End >= duration)
        return {segment.Start, std::nullopt};
    return {segment.Start, segment.End};
}

} // namespace

TTagValues SourceTexts(const TMp3Analysis& source, const TId3v2Source& id3v2)
{
    const TTagValues v1 = source.HasID3v1Tag() ? TagValuesOf(source.Tag) : TTagValues{};
    const TTagValues v2 = id3v2.Present() ? id3v2.Record()->Fields : TTagValues{};
    TTagValues texts;
    for (TTagField field : TagFields)
        texts[field] = !v2.Text(field).empty() ? v2.Text(field) : v1.Text(field);
    return texts;
}

std::string PieceTemplate(const TPiecesAsk& ask)
{
    return ask.NameTemplate.empty() ? DefaultPieceTemplate(ask.Segments) : ask.NameTemplate;
}

std::string PlannedPieceName(const TPiecesAsk& ask, std::size_t index, const TTagValues& sourceTexts)
{
    const TSegment& segment = ask.Segments.at(index);
    // Source texts come first, then Tags.Values over them, then the piece's own values on top.
    const TTagValues values = Overlaid(Overlaid(sourceTexts, ask.Tags.Values), PieceValues(ask, segment));
    TPieceNameFields fields;
    // The whole segment is copied so its other fields reach the template; only the three texts are
    // replaced.
    fields.Piece = segment;
    fields.Piece.Title = values.Text(TTagField::Title);
    fields.Piece.Artist = values.Text(TTagField::Artist);
    fields.Piece.Album = values.Text(TTagField::Album);
    fields.Count = static_cast<int>(ask.Segments.size());
    fields.Name = FileNameStem(ask.Source);
    fields.Extension = PieceExtension(ask.Source);
    return PieceFileName(PieceTemplate(ask), fields);
}

TPiecesRequest PlanPieces(const TPiecesAsk& ask, const TTagValues& sourceTexts)
{
    TPiecesRequest request;
    request.Source = ask.Source;
    request.Mode = ask.Mode;
    request.Tags = ask.Tags;
    request.Overwrite = ask.Overwrite;
    const std::string count = std::to_string(ask.Segments.size());
    for (std::size_t i = 0; i < ask.Segments.size(); ++i) {
        const TSegment& segment = ask.Segments[i];
        TCutPiece piece;
        piece.Range = RangeOf(segment, ask.Duration);
        piece.Output = ask.Folder + "/" + PlannedPieceName(ask, i, sourceTexts);
        piece.Values = PieceValues(ask, segment);
        if (!ask.Over.Track && ask.NumberTracks)
            piece.Id3v2Track = std::to_string(segment.Number) + "/" + count;
        request.Pieces.push_back(std::move(piece));
    }
    return request;
}

TPiecesRequest PlanPieces(const TPiecesAsk& ask, const TMp3Analysis& source, const TId3v2Source& id3v2)
{
    return PlanPieces(ask, SourceTexts(source, id3v2));
}

TPiecesFault PiecesCountFault(std::size_t count, std::size_t limit)
{
    TPiecesFault fault;
    // A count equal to the limit passes.
    if (count > limit) {
        fault.Kind = TPiecesFaultKind::TooMany;
        fault.Count = count;
        fault.Limit = limit;
    }
    return fault;
}

TPiecesFault PiecesFault(const std::vector<TPiecesRequest>& requests)
{
    TPiecesFault fault;
    // One set spans all requests, so pieces of one name from two sources are caught too; the first
    // repeat returns at once.
    std::set<std::string> names;
    for (const TPiecesRequest& request : requests)
        for (const TCutPiece& piece : request.Pieces) {
            if (!names.insert(piece.Output).second)
                return {TPiecesFaultKind::SameName, piece.Output};
            // A piece is checked against every request's source, not only its own.
            for (const TPiecesRequest& source : requests)
                if (IsSameExistingFile(piece.Output, source.Source))
                    return {TPiecesFaultKind::ReplacesSource, piece.Output};
            // A size of zero or more counts as an existing file; all of them are gathered, and the
            // first becomes Path.
            if (!request.Overwrite && IdentityOf(piece.Output).Size >= 0)
                fault.Existing.push_back(piece.Output);
        }
    if (!fault.Existing.empty()) {
        fault.Kind = TPiecesFaultKind::Exists;
        fault.Path = fault.Existing.front();
    }
    return fault;
}

std::string PiecesFaultText(const TPiecesFault& fault)
{
    switch (fault.Kind) {
    case TPiecesFaultKind::None:
        break;
    case TPiecesFaultKind::TooMany:
        return "this would make " + std::to_string(fault.Count) + " pieces, more than "
            + std::to_string(fault.Limit) + " (--max-pieces raises the limit)";
    case TPiecesFaultKind::SameName:
        return "two pieces would both be \"" + fault.Path + "\"; give --name a field that tells them apart, such as {n}";
    case TPiecesFaultKind::ReplacesSource:
        return "the piece \"" + fault.Path + "\" would replace its source";
    case TPiecesFaultKind::Exists:
        return "\"" + fault.Path + "\" exists (--overwrite replaces it)";
    }
    return {};
}

std::vector<TTimeRange> KeptRanges(const std::vector<TTimeRange>& given, bool remove, TMilliseconds duration)
{
    // Without remove, the given ranges are kept unchanged.
    if (!remove)
        return given;
    std::vector<TTimeRange> kept;
    TMilliseconds from = 0;
    // from is the furthest removed end so far, kept as a maximum. E.g. duration 60000, removing
    // {10000,20000} and {30000,open}, keeps {0,10000} and {20000,30000}; the open range then ends
    // the walk.
    for (const TTimeRange& r : given) {
        if (r.Start > from)
            kept.push_back({from, r.Start});
        if (!r.End)
            return kept;
        from = std::max(from, *r.End);
    }
    // What is left after the last removed range runs to the file's end.
    if (from < duration)
        kept.push_back({from, std::nullopt});
    return kept;
}

std::vector<TTimeRange> SegmentRanges(const std::vector<TSegment>& segments, TMilliseconds duration)
{
    std::vector<TTimeRange> ranges;
    for (const TSegment& segment : segments)
        ranges.push_back(RangeOf(segment, duration));
    return ranges;
}

std::string EmptyRangeFault(const std::vector<TTimeRange>& given)
{
    for (std::size_t k = 0; k < given.size(); ++k)
        if (given[k].End && *given[k].End == given[k].Start)
            return "range " + std::to_string(k + 1) + " (" + MsToTimeText(given[k].Start) + "-"
                + MsToTimeText(*given[k].End) + ") is empty";
    return {};
}
