#include "PictureButton.h"

#include <QPainter>

TPictureButton::TPictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TPictureButton::SetPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled)
{
    FNormal = normal;
    FHot_ = hot;
    FDisabled = disabled;
    update();
}

void TPictureButton::SetKeyedPictures(const QImage& normal, const QImage& hot, const QImage& disabled,
                                      QRgb key)
{
    const auto keyed = [key](const QImage& picture) {
        return picture.isNull() ? QPixmap() : KeyedPixmap(picture, key);
    };
    SetPictures(keyed(normal), keyed(hot), keyed(disabled));
}

QPixmap TPictureButton::CurrentPicture() const
{
    if (!isEnabled())
        return FDisabled.isNull() ? FNormal : FDisabled;
    if (FHot && !FHot_.isNull())
        return FHot_;
    return FNormal;
}

QSize TPictureButton::sizeHint() const
{
    return FNormal.isNull() ? QSize(16, 16) : FNormal.size();
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture = CurrentPicture();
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
