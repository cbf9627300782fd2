#pragma once
#include <QAbstractSlider>
#include <QPixmap>

#include "TimelineView.h"

// A horizontal track bar without ticks: a white track 4 pixels high, 8 pixels in from the
// ends, framed flat in the frame colour, and a thumb taken from a strip of three 18-pixel
// pictures (normal, hot, pressed). valueChanged comes only for real changes.
//
// The value is a time in ms from 0; its thumb's middle stands on the column a timeline view
// gives it, and a press or drag sets the time of the column under the mouse. Without a view
// of its own the bar shows its whole range over the thumb's travel. A thumb out of view is
// not drawn. The wheel is left to the parent, which zooms and scrolls the view.
class TTrackBar : public QAbstractSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent);
    void SetThumbPictures(const QPixmap& strip);
    void SetFrameColour(const QColor& colour);  // the palette's mid colour until set
    // view: in the parent's coordinates; nullptr for the bar's own.
    void SetView(const TTimelineView* view);
    QRect ThumbRect() const;
    // Ctrl+Left/Right step by `large`, Ctrl+Shift+Left/Right by `largest` (0: not at all).
    void SetLargeSteps(int large, int largest);
    // The value a press at x (the bar's coordinates) gives.
    int ValueAt(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TTimelineView& View() const;
    const TTimelineView* FView = nullptr;
    int FLarge = 0;
    int FLargest = 0;
    mutable TTimelineView FOwnView;
    QPixmap FThumbs;
    QColor FFrame;
    bool FHot = false;
    bool FPressed = false;
};
