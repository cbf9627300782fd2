#include "MarkerImage.h"

#include <QMouseEvent>
#include <QPainter>

TMarkerImage::TMarkerImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TMarkerImage::SetPicture(const QImage& picture)
{
    FPicture = picture;
    update();
}

void TMarkerImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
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
