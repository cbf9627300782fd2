/*
 * Paints one of three pixmaps, chosen by CurrentPicture from the enabled state and FHot.
 * enterEvent and leaveEvent set and clear FHot, and each change calls update so that paintEvent
 * redraws with the new picture. Return or Enter clicks the button when the focus is on it.
 */
#include "PictureButton.h"

#include <QKeyEvent>
#include <QPainter>

TPictureButton::TPictureButton(QWidget* parent) : QAbstractButton(parent)
{
    // The button takes no focus unless its policy is changed elsewhere, so the Enter handling and
    // the dotted focus frame only apply then.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TPictureButton::SetPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled)
{
    FNormalPicture = normal;
    FHotPicture = hot;
    FDisabledPicture = disabled;
    update();
}

QPixmap TPictureButton::CurrentPicture() const
{
    // While the button is disabled, the hot picture is ignored.
    if (!isEnabled())
        return FDisabledPicture.isNull() ? FNormalPicture : FDisabledPicture;
    if (FHot && !FHotPicture.isNull())
        return FHotPicture;
    return FNormalPicture;
}

QSize TPictureButton::sizeHint() const
{
    // Without a normal picture the button asks for 16 x 16.
    return FNormalPicture.isNull() ? QSize(16, 16) : FNormalPicture.size();
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture = CurrentPicture();
    // The picture is stretched to the whole button, so a size that differs from the picture scales
    // it.
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    if (hasFocus()) {  // only where Tab may reach the button
        painter.setPen(QPen(QColor(255, 255, 255, 180), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TPictureButton::enterEvent(QEnterEvent* event)
{
    FHot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TPictureButton::leaveEvent(QEvent* event)
{
    FHot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TPictureButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad bit is masked out so that the keypad's Enter also clicks. Shift+Enter and other
    // modified presses go to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
