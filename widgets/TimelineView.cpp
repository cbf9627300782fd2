/*
 * TTimelineView holds the pixel columns FFirst..FLast and the range in view, FFrom..FTo, within
 * 0..FLength. It converts between them by scaling linearly with Span / (FLast - FFirst). Every
 * change of range passes through Show, which clamps both the span and its position.
 */
#include "TimelineView.h"

#include <algorithm>
#include <cmath>

TTimelineView::TTimelineView(int firstPixel, int lastPixel, TMs length)
{
    SetPixels(firstPixel, lastPixel);
    SetLength(length);
}

void TTimelineView::SetPixels(int firstPixel, int lastPixel)
{
    FFirst = firstPixel;
    // At least two columns, so both directions stay defined.
    FLast = std::max(firstPixel + 1, lastPixel);
    // The range in view is clamped again against the new columns' smallest span.
    Show(FFrom, FTo);
}

void TTimelineView::SetLength(TMs length)
{
    FLength = std::max<TMs>(1, length);
    FFrom = 0;
    FTo = FLength;
}

double TTimelineView::MsPerPixel() const { return static_cast<double>(Span()) / (FLast - FFirst); }

TTimelineView::TMs TTimelineView::SmallestSpan() const { return std::min<TMs>(FLength, FLast - FFirst); }

int TTimelineView::PixelOf(TMs t) const
{
    // Times of long files times a few thousand columns stay well inside a double's 53 bits.
    const double offset = static_cast<double>(t - FFrom) * (FLast - FFirst) / static_cast<double>(Span());
    // The clamp keeps times far out of view within int range.
    return FFirst + static_cast<int>(std::clamp(std::llround(offset), -1000000LL, 1000000LL));
}

TTimelineView::TMs TTimelineView::TimeAt(int x) const
{
    x = std::clamp(x, FFirst, FLast);
    return FFrom + std::llround(static_cast<double>(x - FFirst) * static_cast<double>(Span()) / (FLast - FFirst));
}

TTimelineView::TMs TTimelineView::ColumnStart(int x) const
{
    // The column's left half-way point rounds up: with columns 0..100 over 0..1000 ms, column 10
    // starts at ceil(9.5 × 10) = 95.
    const double at = (x - FFirst - 0.5) * static_cast<double>(Span()) / (FLast - FFirst);
    return std::clamp<TMs>(FFrom + static_cast<TMs>(std::ceil(at)), 0, FLength);
}

void TTimelineView::Show(TMs from, TMs to)
{
    // With length 10000, Show(9500, 11500) keeps a span of 2000 and shifts to 8000..10000.
    const TMs span = std::clamp<TMs>(to - from, SmallestSpan(), FLength);
    FFrom = std::clamp<TMs>(from, 0, FLength - span);
    FTo = FFrom + span;
}

void TTimelineView::ZoomAt(int x, double factor)
{
    // A factor of zero, below zero or NaN is ignored.
    if (!(factor > 0))
        return;
    x = std::clamp(x, FFirst, FLast);
    const double share = static_cast<double>(x - FFirst) / (FLast - FFirst);
    const double anchor = FFrom + share * static_cast<double>(Span());
    const auto span = std::clamp<TMs>(std::llround(static_cast<double>(Span()) / factor), SmallestSpan(), FLength);
    // Columns 0..100 over 0..1000, zoomed by 2 at x = 50: the anchor is 500, the span 500, and the
    // view becomes 250..750.
    const TMs from = std::llround(anchor - share * static_cast<double>(span));
    Show(from, from + span);
}

void TTimelineView::ScrollColumns(int columns)
{
    const TMs by = std::llround(columns * MsPerPixel());
    Show(FFrom + by, FTo + by);
}

bool TTimelineView::Reveal(TMs t)
{
    if (InView(t))
        return false;
    const TMs span = Span();
    // With a span of 1000, t = 5000 gives 4750..5750, before Show's clamps.
    Show(t - span / 4, t - span / 4 + span);
    return true;
}
