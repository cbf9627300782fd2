/*
 * TTrackBar takes its value as a time in ms and maps it to columns through a TTimelineView. That
 * view is either one shared by the parent through SetView, or FOwnView, which View() rebuilds
 * lazily. ThumbRect, ValueAt and paintEvent all go through View(). A left press sets the value
 * from its column, a drag keeps doing so while FPressed holds, and the release ends it. FPressed
 * and FHot choose the thumb picture. Ctrl-arrow keys step by the large steps, and every other key
 * goes to QAbstractSlider.
 */
#include "TrackBar.h"

#include "FocusMark.h"

#include <QMouseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QWheelEvent>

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
    // PageUp and PageDown, handled by QAbstractSlider, move by this step.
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

void TTrackBar::SetView(const TTimelineView* view)
{
    FView = view;
    update();
}

const TTimelineView& TTrackBar::View() const
{
    if (FView)
        return *FView;
    // The thumb travels from the left end to the right one, its column 9 on the value.
    const int first = x() + ThumbSize / 2;
    const int last = x() + width() - ThumbSize / 2;
    // The view is rebuilt only when the geometry or the maximum changes, since rebuilding resets
    // it to the whole range from 0.
    if (FOwnView.FirstPixel() != first || FOwnView.LastPixel() != last || FOwnView.Length() != maximum())
        FOwnView = TTimelineView(first, last, maximum());
    return FOwnView;
}

QRect TTrackBar::ThumbRect() const
{
    // The picture's middle lies between its columns 8 and 9: column 9 stands on the value.
    const int middle = View().PixelOf(value()) - x();
    return QRect(middle - ThumbSize / 2, (height() - ThumbSize) / 2, ThumbSize, ThumbSize);
}

int TTrackBar::ValueAt(int x) const
{
    const TTimelineView& view = View();
    // Adding x() turns the bar's column into the parent's coordinates. The clamp keeps the time
    // within the slider's range, for example when the minimum is above 0.
    return static_cast<int>(std::clamp<qint64>(view.TimeAt(x + this->x()), minimum(), maximum()));
}

// The ignored event travels on to the parent.
void TTrackBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

void TTrackBar::SetLargeSteps(int large, int largest)
{
    FLarge = large;
    FLargest = largest;
}

void TTrackBar::keyPressEvent(QKeyEvent* event)
{
    // Dropping the keypad modifier lets keypad arrows count. Any modifier besides Ctrl and Shift
    // sends the key to the base class.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (arrow && (mods & Qt::ControlModifier) && !(mods & ~(Qt::ControlModifier | Qt::ShiftModifier))) {
        const int step = mods & Qt::ShiftModifier ? FLargest : FLarge;
        // A step of 0 falls through, so the key gets QAbstractSlider's plain arrow handling.
        if (step > 0) {
            // The sum is taken in 64 bits so values near the int limits cannot overflow before the
            // clamp.
            const qint64 to = qint64(value()) + (event->key() == Qt::Key_Left ? -step : step);
            setValue(static_cast<int>(std::clamp<qint64>(to, minimum(), maximum())));
            return;
        }
    }
    QAbstractSlider::keyPressEvent(event);
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int top = (height() - TrackHeight) / 2;
    const QRect track(TrackInset, top, width() - 2 * TrackInset, TrackHeight);
    // A picture behind the bar (the waveform) shows faintly through the track.
    p.fillRect(track, QColor(255, 255, 255, 200));
    p.setPen(isEnabled() ? FFrame : QColor(170, 170, 170));
    p.drawRect(track.adjusted(0, 0, -1, -1));
    if (!FThumbs.isNull() && View().InView(value())) {
        // The strip holds the pictures side by side, so state 1 (hot) is read from x = 18 and
        // state 2 (pressed) from x = 36.
        const int state = FPressed ? 2 : (FHot && isEnabled() ? 1 : 0);
        p.setOpacity(isEnabled() ? 1.0 : 0.55);
        p.drawPixmap(ThumbRect().topLeft(), FThumbs, QRect(state * ThumbSize, 0, ThumbSize, ThumbSize));
        p.setOpacity(1.0);
    }
    if (hasFocus())
        DrawFocusMark(p, rect());
}

void TTrackBar::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a drag.
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    // Marking the slider down makes QAbstractSlider emit sliderPressed.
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
    // A release with no drag under way does nothing.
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
