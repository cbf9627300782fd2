#include "SkinPainter.h"

#include <QLinearGradient>
#include <QPainter>

QImage PaintSkin(const TSkinLayout& layout)
{
    const int w = layout.Size.width();
    const int h = layout.Size.height();
    QImage image(layout.Size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(QColor(74, 121, 161));
    p.drawRect(1, 1, w - 3, h - 3);

    QLinearGradient band(0, 2, 0, layout.TitleBottom);
    band.setColorAt(0, QColor(64, 178, 218));
    band.setColorAt(1, QColor(46, 132, 175));
    p.fillRect(QRect(2, 2, w - 4, layout.TitleBottom - 2), band);
    p.setPen(QColor(123, 207, 232));
    p.drawLine(2, 2, w - 3, 2);
    p.setPen(QColor(25, 103, 147));
    p.drawLine(2, layout.TitleBottom, w - 3, layout.TitleBottom);

    const int bodyTop = layout.TitleBottom + 1;
    const int bodyBottom = std::min(layout.BodyBottom, h - 3);
    p.fillRect(QRect(2, bodyTop, w - 4, bodyBottom - bodyTop + 1), QColor(46, 132, 175));
    p.fillRect(QRect(4, bodyTop, w - 8, bodyBottom - bodyTop + 1), Qt::white);

    if (bodyBottom < h - 3) {
        QLinearGradient foot(0, bodyBottom + 1, 0, h - 3);
        foot.setColorAt(0, QColor(64, 178, 218));
        foot.setColorAt(1, QColor(46, 132, 175));
        p.fillRect(QRect(2, bodyBottom + 1, w - 4, h - 3 - bodyBottom), foot);
    }
    return image;
}
