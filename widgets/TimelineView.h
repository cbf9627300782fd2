#pragma once
#include <cstdint>

// What part of a timeline (0 .. Length ms) is in view and the pixel columns it is drawn on.
// The track bar, the markers and the waveform all convert through one such view, so a time
// stands on the same column in each of them. Columns are in the coordinates of the widget
// the three share as parent; FirstPixel shows From, LastPixel shows To.
//
// The view never shows less than one millisecond per column, nor more than the whole
// timeline; zooming and scrolling keep it within 0 .. Length.
class TTimelineView {
public:
    using TMs = std::int64_t;

    TTimelineView() = default;
    TTimelineView(int firstPixel, int lastPixel, TMs length);

    // The columns the view is drawn on; the range in view stays.
    void SetPixels(int firstPixel, int lastPixel);
    // A timeline of this length, shown whole. A length below 1 counts as 1.
    void SetLength(TMs length);

    TMs Length() const { return FLength; }
    TMs From() const { return FFrom; }
    TMs To() const { return FTo; }
    TMs Span() const { return FTo - FFrom; }
    int FirstPixel() const { return FFirst; }
    int LastPixel() const { return FLast; }
    int Columns() const { return FLast - FFirst + 1; }
    bool Whole() const { return FFrom == 0 && FTo == FLength; }
    double MsPerPixel() const;

    // The column of t, rounded to the nearest; outside FirstPixel..LastPixel when t is out of view.
    int PixelOf(TMs t) const;
    // The time of column x, rounded to the nearest ms; columns outside the view give its ends.
    TMs TimeAt(int x) const;
    // The times column x covers: from halfway to its left neighbour to halfway to its right one.
    TMs ColumnStart(int x) const;
    bool InView(TMs t) const { return t >= FFrom && t <= FTo; }

    // Shows from .. to as far as the limits allow (the span kept when it must shift).
    void Show(TMs from, TMs to);
    // Zooms by factor (above 1 in, below 1 out), keeping the time at column x on column x.
    void ZoomAt(int x, double factor);
    // Moves the view by this many columns (positive: later), stopping at the ends.
    void ScrollColumns(int columns);
    void ShowWhole() { Show(0, FLength); }
    // When t is out of view, pages so that t stands at the view's left quarter.
    bool Reveal(TMs t);
    // The smallest span: one ms per column.
    TMs SmallestSpan() const;

private:
    int FFirst = 0;
    int FLast = 1;
    TMs FLength = 1;
    TMs FFrom = 0;
    TMs FTo = 1;
};
