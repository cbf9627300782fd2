#pragma once
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "Segments.h"

// The window's list of segments of one file, as plain data. The segments lie in the order
// of their starts, never overlap (they may touch), are never empty, and are numbered from
// 1 in that order. Chosen is the index of the one the user picked, -1 for none. Every
// operation gives a new list and keeps these rules.
struct TSegmentList {
    std::vector<TSegment> Items;
    int Chosen = -1;

    bool operator==(const TSegmentList&) const = default;
};

// The selection from start to end added: nothing changes for an empty selection; one that
// overlaps segments becomes one segment with them (their span, the first one's texts).
// The segment that holds the selection is chosen.
TSegmentList WithSelection(const TSegmentList& list, TMilliseconds start, TMilliseconds end);

// Without the segment at index (nothing changes for an index outside the list); the one
// after it is chosen, else the one before, else none.
TSegmentList WithoutSegment(const TSegmentList& list, int index);

// The segment at index chosen; an index outside the list chooses none.
TSegmentList Choosing(const TSegmentList& list, int index);

// The segment at index with a new title.
TSegmentList Retitled(const TSegmentList& list, int index, const std::string& title);

// The list with the stretch from start to end taken out of every segment: a segment it
// cuts in two becomes two with the same texts. An empty list stands for the whole file
// (0 to duration), so the result is everything but the stretch. Nothing is chosen.
TSegmentList WithoutStretch(const TSegmentList& list, TMilliseconds start, TMilliseconds end,
                            TMilliseconds duration);

// Segments from pieces (a cue sheet's, the pieces between silences), kept where they fit
// the rules: pieces out of order, overlapping or empty are merged or left out as
// WithSelection would do, texts kept.
TSegmentList ListOf(const std::vector<TSegment>& pieces);

// The whole file split at the points (the middles of its silences, say).
TSegmentList SplitAt(const std::vector<TMilliseconds>& points, TMilliseconds duration);
