#pragma once
#include <QAbstractSlider>
#include <QPixmap>

// A horizontal track bar without ticks: a white track 4 pixels high, 8 pixels in from the
// ends, framed flat in the frame colour, and a thumb taken from a strip of three 18-pixel
// pictures (normal, hot, pressed). valueChanged comes only for real changes.
class TTrackBar : public QAbstractSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent);
    void SetThumbPictures(const QPixmap& strip);
    void SetFrameColour(const QColor& colour);  // the palette's mid colour until set
    QRect ThumbRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int ValueAt(int x) const;
    QPixmap FThumbs;
    QColor FFrame;
    bool FHot = false;
    bool FPressed = false;
};
