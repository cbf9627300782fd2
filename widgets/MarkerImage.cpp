/*
 * A focusable marker picture that paints a supplied image and turns mouse and arrow-key input into
 * signals for its owner instead of moving itself. The owner pushes the current value, bounds and
 * spoken text with SetValue. Assistive technology reads these, and its requests come back out
 * through the same signal path.
 */
#include "MarkerImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "FocusMark.h"
#include "MarkerAccessible.h"

#include <QAccessible>

TMarkerImage::TMarkerImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    // A function-local static installs the accessibility factory only once, when the first marker
    // is built, however many markers follow.
    static const bool accessible = [] {
        QAccessible::installFactory(&MarkerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
}

void TMarkerImage::SetValue(qint64 value, qint64 minimum, qint64 maximum, const QString& text)
{
    FMinimum = minimum;
    FMaximum = maximum;
    // Bounds are always stored, but an unchanged value and text raise no accessibility event, so
    // repeated updates stay quiet.
    if (value == FValue && text == FValueText)
        return;
    FValue = value;
    FValueText = text;
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
}

void TMarkerImage::SetPicture(const QImage& picture)
{
    FPicture = picture;
    update();
}

void TMarkerImage::paintEvent(QPaintEvent*)
{
    // Without a picture nothing is painted, not even the focus frame.
    if (FPicture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
    if (hasFocus())
        DrawFocusMark(p, rect());
}

void TMarkerImage::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    // Keypad arrows count too because the keypad flag is masked out, while Alt or Meta sends the
    // key on to the window.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && others == Qt::NoModifier) {
        // Shift adds 1 and Ctrl adds 2, so size runs from 0 to 3; Ctrl+Shift+Right, for example,
        // emits Step(1, 3).
        const int size = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) + (event->modifiers() & Qt::ControlModifier ? 2 : 0);
        emit Step(event->key() == Qt::Key_Left ? -1 : 1, size);
        return;
    }
    // Everything else goes on to the window.
    QWidget::keyPressEvent(event);
}

void TMarkerImage::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->position().toPoint());
}

void TMarkerImage::mouseMoveEvent(QMouseEvent* event) { emit MouseMove(event->position().toPoint()); }

void TMarkerImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->position().toPoint());
}
