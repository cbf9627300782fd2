#include "MarkerDrag.h"

#include <cmath>

namespace {
constexpr int MarkerGap = 7;  // the two markers never come closer than this while dragging
}

TMarkerDrag StartMarkerAtRest(int barLeft, int barWidth, QWidget* ref)
{
    TMarkerDrag d;
    d.RefControl = ref;
    d.MinLeft = d.ZeroLeft = d.CurLeft = barLeft + 1;
    d.MaxLeft = d.FullLeft = barLeft + barWidth - 24;
    return d;
}

TMarkerDrag EndMarkerAtRest(int barLeft, int barWidth, QWidget* ref)
{
    TMarkerDrag d;
    d.RefControl = ref;
    d.MinLeft = d.ZeroLeft = barLeft + MarkerGap;
    d.MaxLeft = d.FullLeft = d.CurLeft = barLeft + barWidth - 17;
    return d;
}

int DragTargetLeft(const TMarkerDrag& drag, int currentLeft, int mouseX)
{
    int left = currentLeft + (mouseX - drag.LastPoint.x());
    if (left < drag.MinLeft)
        left = drag.MinLeft;
    else if (left > drag.MaxLeft)
        left = drag.MaxLeft;
    return left;
}

TMilliseconds MarkerLeftToTime(const TMarkerDrag& drag, TMilliseconds max)
{
    const std::int64_t span = drag.FullLeft - drag.ZeroLeft;
    if (span == 0)
        return 0;
    // The product needs 64 bits for long files; nearbyint rounds halves to even.
    const std::int64_t product = max * (drag.CurLeft - drag.ZeroLeft);
    return static_cast<TMilliseconds>(std::nearbyint(static_cast<double>(product) / static_cast<double>(span)));
}

int TimeToMarkerLeft(const TMarkerDrag& drag, TMilliseconds t, TMilliseconds length)
{
    if (length <= 0)
        return drag.ZeroLeft;
    const std::int64_t product = static_cast<std::int64_t>(drag.FullLeft - drag.ZeroLeft) * t;
    return drag.ZeroLeft
        + static_cast<int>(std::nearbyint(static_cast<double>(product) / static_cast<double>(length)));
}
