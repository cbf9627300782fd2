#include "TrackBar.h"

#include "FocusMark.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int ThumbSize = 18;
constexpr int TrackInset = 8;
constexpr int TrackHeight = 4;
}

TTrackBar::TTrackBar(QWidget* parent) : QAbstractSlider(parent), FFrame(palette().color(QPalette::Mid))
{
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 100);
    setPageStep(1000);
}

void TTrackBar::SetThumbPictures(const QPixmap& strip)
{
    FThumbs = strip;
    update();
}

void TTrackBar::SetFrameColour(const QColor& colour)
{
    FFrame = colour;
    update();
}

QRect TTrackBar::ThumbRect() const
{
    const int travel = width() - ThumbSize;
    const qint64 span = qint64(maximum()) - minimum();
    const int left = span <= 0 ? 0 : int(qint64(travel) * (qint64(value()) - minimum()) / span);
    return QRect(left, (height() - ThumbSize) / 2, ThumbSize, ThumbSize);
}

int TTrackBar::ValueAt(int x) const
{
    const int travel = width() - ThumbSize;
    if (travel <= 0)
        return minimum();
    const int pos = std::clamp(x - ThumbSize / 2, 0, travel);
    const qint64 span = qint64(maximum()) - minimum();
    return int(minimum() + (span * pos + travel / 2) / travel);
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int top = (height() - TrackHeight) / 2;
    const QRect track(TrackInset, top, width() - 2 * TrackInset, TrackHeight);
    p.fillRect(track, Qt::white);
    p.setPen(isEnabled() ? FFrame : QColor(170, 170, 170));
    p.drawRect(track.adjusted(0, 0, -1, -1));
    if (FThumbs.isNull())
        return;
    const int state = FPressed ? 2 : (FHot && isEnabled() ? 1 : 0);
    const QRect thumb = ThumbRect();
    if (!isEnabled())
        p.setOpacity(0.55);
    p.drawPixmap(thumb.topLeft(), FThumbs, QRect(state * ThumbSize, 0, ThumbSize, ThumbSize));
    if (hasFocus())
        DrawFocusMark(p, rect());
}

void TTrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    setSliderDown(true);
    setValue(ValueAt(event->position().toPoint().x()));
    update();
}

void TTrackBar::mouseMoveEvent(QMouseEvent* event)
{
    if (FPressed)
        setValue(ValueAt(event->position().toPoint().x()));
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    setSliderDown(false);
    update();
}

void TTrackBar::enterEvent(QEnterEvent* event)
{
    FHot = true;
    update();
    QAbstractSlider::enterEvent(event);
}

void TTrackBar::leaveEvent(QEvent* event)
{
    FHot = false;
    update();
    QAbstractSlider::leaveEvent(event);
}
