/*
 * Every operation copies the list, changes the copy and returns it. WithSelection and ListOf both
 * go through AddPiece, which folds overlapped segments into the piece and inserts it at its sorted
 * place. Each change to the items ends in Renumber, so a segment's Number is always its index plus
 * one.
 */
#include "SegmentList.h"

#include <algorithm>

namespace {

void Renumber(std::vector<TSegment>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].Number = static_cast<int>(i) + 1;
}

bool ValidIndex(const TSegmentList& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.Items.size();
}

// This is a half-open test: [0,10) and [10,20) do not overlap, so touching segments stay apart.
bool Overlap(const TSegment& a, TMilliseconds start, TMilliseconds end)
{
    return a.Start < end && start < a.End;
}

// Adds one piece by the list's rules; the index of the segment that holds it, -1 when it
// is empty.
int AddPiece(std::vector<TSegment>& items, TSegment piece)
{
    if (piece.Start >= piece.End)
        return -1;
    // The overlapped segments are next to each other: they fold into the piece, and the
    // first one's texts stay.
    auto first = std::find_if(items.begin(), items.end(),
                              [&](const TSegment& s) { return Overlap(s, piece.Start, piece.End); });
    if (first != items.end()) {
        auto last = first;
        TSegment merged = *first;
        // The loop starts at first, so merged keeps the first segment's texts and the piece's own
        // texts are dropped. With [0,10), [20,30) and a piece [5,25), both segments fold in and
        // [0,30) is inserted.
        while (last != items.end() && Overlap(*last, piece.Start, piece.End)) {
            merged.Start = std::min({merged.Start, last->Start, piece.Start});
            merged.End = std::max({merged.End, last->End, piece.End});
            ++last;
        }
        items.erase(first, last);
        piece = merged;
    }
    // This finds the first segment that starts later, or starts at the same time but ends later.
    // The index is taken before the insert, so it is the new piece's position.
    const auto at = std::find_if(items.begin(), items.end(), [&](const TSegment& s) {
        return s.Start > piece.Start || (s.Start == piece.Start && s.End > piece.End);
    });
    const auto index = at - items.begin();
    items.insert(at, piece);
    Renumber(items);
    return static_cast<int>(index);
}

} // namespace

TSegmentList WithSelection(const TSegmentList& list, TMilliseconds start, TMilliseconds end)
{
    TSegmentList out = list;
    TSegment piece;
    piece.Start = start;
    piece.End = end;
    const int index = AddPiece(out.Items, piece);
    // An empty selection gives -1, so the copy keeps the old choice.
    if (index >= 0)
        out.Chosen = index;
    return out;
}

TSegmentList WithoutSegment(const TSegmentList& list, int index)
{
    if (!ValidIndex(list, index))
        return list;
    TSegmentList out = list;
    out.Items.erase(out.Items.begin() + index);
    Renumber(out.Items);
    const int count = static_cast<int>(out.Items.size());
    // The next segment slides into index. Removing the last of three turns index 2 into 1, the one
    // before.
    out.Chosen = count == 0 ? -1 : std::min(index, count - 1);
    return out;
}

TSegmentList Choosing(const TSegmentList& list, int index)
{
    TSegmentList out = list;
    out.Chosen = ValidIndex(list, index) ? index : -1;
    return out;
}

TSegmentList Retitled(const TSegmentList& list, int index, const std::string& title)
{
    TSegmentList out = list;
    if (ValidIndex(list, index))
        out.Items[static_cast<std::size_t>(index)].Title = title;
    return out;
}

TSegmentList WithoutStretch(const TSegmentList& list, TMilliseconds start, TMilliseconds end,
                            TMilliseconds duration)
{
    std::vector<TSegment> from = list.Items;
    // Only a positive duration stands for the whole file; otherwise an empty list gives an empty
    // result.
    if (from.empty() && duration > 0)
        from.push_back(TSegment{.Start = 0, .End = duration});
    TSegmentList out;
    for (const TSegment& segment : from) {
        // Segments keep their order and texts: [0,100) cut by [40,60) gives [0,40) then [60,100).
        if (start >= end || !Overlap(segment, start, end)) {
            out.Items.push_back(segment);
            continue;
        }
        if (segment.Start < start) {
            TSegment before = segment;
            before.End = start;
            out.Items.push_back(before);
        }
        if (end < segment.End) {
            TSegment after = segment;
            after.Start = end;
            out.Items.push_back(after);
        }
    }
    Renumber(out.Items);
    return out;
}

TSegmentList ListOf(const std::vector<TSegment>& pieces)
{
    TSegmentList out;
    for (const TSegment& piece : pieces)
        AddPiece(out.Items, piece);
    return out;
}

TSegmentList SplitAt(const std::vector<TMilliseconds>& points, TMilliseconds duration)
{
    if (duration <= 0)
        return {};
    // Points out of range, or not after the last kept one, are dropped rather than sorted. With
    // {500, 0, 300, 800} over 1000, only 500 and 800 are kept.
    std::vector<TMilliseconds> inside;
    for (TMilliseconds point : points)
        if (point > 0 && point < duration && (inside.empty() || point > inside.back()))
            inside.push_back(point);
    return ListOf(PiecesBetween(inside, duration));
}
