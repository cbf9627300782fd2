#pragma once
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "TimelineView.h"

// What one column of the waveform shows: the lowest and highest sample level (-1 to 1) of
// the times it covers, or nothing yet.
struct TWaveColumn {
    float Low = 0;
    float High = 0;
    bool Known = false;
};

// A level picture along a timeline view: one column per pixel, a bar from the column's
// lowest to its highest level about the middle line. The selection (between the two
// markers' times) is drawn highlighted and the segments as alternating strips along the
// bottom. Unknown columns show only the middle line, so the picture can grow while it is
// computed.
//
// The bars are scaled to the picture's peak, the loudest level of the whole timeline, so
// that it fills the height and a quiet recording shows its shape as a loud one does. A
// peak under SilenceFloor is drawn as it is: near-silence stays flat, not blown up to noise.
//
// Colours come from the palette: Mid for the bars, Highlight for the bars of the selection
// and, faintly, its ground; Dark for the segment strips.
class TWaveform : public QWidget {
    Q_OBJECT
public:
    using TMs = std::int64_t;
    explicit TWaveform(QWidget* parent);

    // The view, in the parent's coordinates; nullptr: the widget's own columns over 0 .. 1 ms
    // per column, for a picture without a timeline.
    void SetView(const TTimelineView* view);
    // One column per pixel of the widget from its left edge.
    void SetColumns(std::vector<TWaveColumn> columns);
    // The columns and the peak go.
    void Clear();
    const std::vector<TWaveColumn>& Columns() const { return FColumns; }
    // The loudest level (0 to 1) of the whole timeline, not only of the columns in view, so
    // the scale stays put while the view zooms and scrolls.
    void SetPeak(float peak);
    float Peak() const { return FPeak; }
    // -60 dBFS.
    static constexpr float SilenceFloor = 0.001f;
    // What the levels are multiplied by when drawn: 1 / peak, or 1 for a peak under the floor.
    static float GainFor(float peak);
    int KnownColumns() const;

    void SetSelection(TMs from, TMs to);
    TMs SelectionFrom() const { return FFrom; }
    TMs SelectionTo() const { return FTo; }
    // Whether column x (the widget's) lies in the selection (by its time).
    bool IsSelected(int x) const;

    // Spans of the timeline (ms, from and to) drawn as strips; empty for none.
    void SetSegments(std::vector<std::pair<TMs, TMs>> spans);
    const std::vector<std::pair<TMs, TMs>>& Segments() const { return FSegments; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMs TimeOfColumn(int x) const;
    int ColumnOf(TMs t) const;

    const TTimelineView* FView = nullptr;
    std::vector<TWaveColumn> FColumns;
    std::vector<std::pair<TMs, TMs>> FSegments;
    TMs FFrom = 0;
    TMs FTo = 0;
    float FPeak = 0;
};
