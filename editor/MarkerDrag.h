#pragma once
#include "Milliseconds.h"
#include "TimelineView.h"

// Placing and dragging one marker on the timeline view. The marker's tip (columns 7 and 8
// of its 16-pixel picture) stands on the column of its time; a drag puts the tip where the
// mouse is, less where on the marker the mouse took hold of it.
struct TMarkerDrag {
    bool Dragging = false;
    int Grip = 0;  // the mouse's column less the tip's at the press
};

// The picture's column that stands on the marker's time.
constexpr int MarkerTipColumn = 8;

// The marker's left edge for time t; a time out of view pins the marker at the view's nearer
// end, so it stays in reach.
int MarkerLeft(const TTimelineView& view, TMilliseconds t);

// The time a drag with the mouse at column mouseX gives, kept within low .. high.
TMilliseconds DraggedTime(const TTimelineView& view, const TMarkerDrag& drag, int mouseX, TMilliseconds low,
                          TMilliseconds high);
