/*
 * Converts marker times to left edges on the timeline, and drag positions back to clamped times.
 */
#include "MarkerDrag.h"

#include <algorithm>

int MarkerLeft(const TTimelineView& view, TMilliseconds t)
{
    return std::clamp(view.PixelOf(t), view.FirstPixel(), view.LastPixel()) - MarkerTipColumn;
}

TMilliseconds DraggedTime(const TTimelineView& view, const TMarkerDrag& drag, int mouseX, TMilliseconds low,
                          TMilliseconds high)
{
    // max(low, high) keeps the clamp range valid when high < low.
    return std::clamp(view.TimeAt(mouseX - drag.Grip), low, std::max(low, high));
}
