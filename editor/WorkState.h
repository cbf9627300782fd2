#pragma once
#include "Milliseconds.h"
#include "SegmentList.h"
#include "TagSnapshot.h"

// What the user has made of the open file, as plain values taken from the window's parts
// and put back by undo and redo: the markers, the segment list, the tag page's fields.
struct TWorkState {
    TMilliseconds Start = 0;
    TMilliseconds End = 0;
    TSegmentList Segments;
    TTagSnapshot Tags;

    bool operator==(const TWorkState&) const = default;
};
