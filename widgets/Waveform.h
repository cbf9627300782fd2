#pragma once
#include <QWidget>
#include <vector>

// A loudness picture along a timeline: one column per pixel, a bar about the middle line as
// tall as the column's peak (0 to 1). The stretch of the timeline between the selection's
// two ends is drawn highlighted. Columns not known yet stay empty, so the picture can grow
// while it is computed; without peaks only the middle line shows.
//
// Colours come from the palette: Mid for the bars, Highlight for the bars of the selection
// and, faintly, its ground.
class TWaveform : public QWidget {
    Q_OBJECT
public:
    explicit TWaveform(QWidget* parent);

    // One value per column from the left; only the first `known` are drawn.
    void SetPeaks(const std::vector<float>& peaks, int known);
    void Clear();
    int KnownColumns() const { return FKnown; }
    const std::vector<float>& Peaks() const { return FPeaks; }

    // The selection as shares of the timeline, 0 (its start) to 1 (its end).
    void SetSelection(double from, double to);
    double SelectionFrom() const { return FFrom; }
    double SelectionTo() const { return FTo; }
    // Whether column x lies in the selection (by its middle).
    bool IsSelected(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<float> FPeaks;
    int FKnown = 0;
    double FFrom = 0;
    double FTo = 0;
};
