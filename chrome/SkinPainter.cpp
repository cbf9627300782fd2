#include "SkinPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
const QColor Ring(255, 0, 255);
const QColor Frame(74, 121, 161);
const QColor BandLight(64, 178, 218);
const QColor BandDark(46, 132, 175);
const QColor Highlight(123, 207, 232);
const QColor BandClosing(25, 103, 147);

void FillBand(QPainter& p, int left, int top, int right, int bottom)
{
    if (bottom < top)
        return;
    QLinearGradient band(0, top, 0, bottom + 1);
    band.setColorAt(0, BandLight);
    band.setColorAt(1, BandDark);
    p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), band);
}

// A round blue sign with a white "i", about 16 pixels across.
void DrawInfoSign(QPainter& p, const QRect& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(box.center() - QPoint(2, 3), box.width() * 0.7);
    disc.setColorAt(0, QColor(120, 190, 255));
    disc.setColorAt(1, QColor(20, 80, 190));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(disc);
    p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal cx = box.center().x() + 0.5;
    p.drawEllipse(QPointF(cx, box.top() + 4.5), 1.4, 1.4);
    p.drawRoundedRect(QRectF(cx - 1.3, box.top() + 7, 2.6, 6.5), 0.8, 0.8);
    p.restore();
}
}  // namespace

QImage PaintSkin(const TSkinLayout& layout)
{
    const int w = layout.Size.width();
    const int h = layout.Size.height();
    QImage image(layout.Size, QImage::Format_RGB32);
    image.fill(Ring);
    if (w < 8 || h < 8)
        return image;
    const int inRight = w - 3;   // last column inside the frame
    const int inBottom = h - 3;  // last row inside the frame
    const int titleBottom = std::clamp(layout.TitleBottom, 3, inBottom);
    const int bodyBottom = std::clamp(layout.BodyBottom, titleBottom, inBottom);

    QPainter p(&image);
    p.setPen(Frame);
    p.drawRect(1, 1, w - 3, h - 3);

    FillBand(p, 2, 2, inRight, titleBottom - 1);
    p.setPen(Highlight);
    p.drawLine(2, 2, inRight, 2);
    p.setPen(BandClosing);
    p.drawLine(2, titleBottom, inRight, titleBottom);

    const int bodyTop = titleBottom + 1;
    if (bodyBottom >= bodyTop) {
        p.fillRect(QRect(QPoint(2, bodyTop), QPoint(inRight, bodyBottom)), BandDark);
        p.fillRect(QRect(QPoint(4, bodyTop), QPoint(inRight - 2, bodyBottom)), Qt::white);
    }

    if (layout.ClosingLines > 0) {
        const QColor lines[] = {QColor(200, 225, 240), Highlight, BandDark};
        for (int i = 0; i < layout.ClosingLines && bodyBottom + 1 + i <= inBottom; ++i) {
            p.setPen(lines[std::min(i, 2)]);
            p.drawLine(2, bodyBottom + 1 + i, inRight, bodyBottom + 1 + i);
        }
    } else if (bodyBottom < inBottom) {
        FillBand(p, 2, bodyBottom + 1, inRight, inBottom);
        p.setPen(Highlight);
        p.drawLine(2, bodyBottom + 1, inRight, bodyBottom + 1);
    }

    // The rounded window shape cuts the frame's corners; the frame steps in one pixel
    // there so that it runs on unbroken around the curve.
    p.setPen(Frame);
    for (const QPoint& corner : {QPoint(2, 2), QPoint(inRight, 2), QPoint(2, inBottom), QPoint(inRight, inBottom)})
        p.drawPoint(corner);

    if (layout.InfoSign)
        DrawInfoSign(p, QRect(7, (titleBottom - 16) / 2 + 2, 16, 16));
    return image;
}
