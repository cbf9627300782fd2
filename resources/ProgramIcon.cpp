/*
 * Draws the program icon from one list of shapes: Shapes() builds a rounded tile, thirteen wave
 * bars and two markers on a 256-unit grid. DrawProgramIcon paints that list scaled to a pixel size
 * and ProgramIconSvg writes it as SVG elements, so both outputs match; shapes are drawn in list
 * order, later ones on top. ProgramWindowIcon gathers several pixel sizes into one QIcon.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QString>

#include <vector>

namespace {
constexpr qreal Grid = 256;  // the drawing's own units; every size is scaled from these

// One filled shape: a non-empty Points gives a polygon, else Rect with Radius gives a rounded
// rectangle. Colour's alpha is dropped in the SVG.
struct TShape {
    QPolygonF Points;    // a polygon, or empty for a rounded rectangle
    QRectF Rect;
    qreal Radius = 0;
    QRgb Colour;
};

constexpr QRgb Tile = 0xFF2E7DB5;
constexpr QRgb Wave = 0xFFBFE0F5;
constexpr QRgb Lit = 0xFFFFFFFF;
constexpr QRgb StartMarker = 0xFF00A02A;
constexpr QRgb EndMarker = 0xFFD21414;

std::vector<TShape> Shapes()
{
    std::vector<TShape> shapes;
    shapes.push_back({{}, QRectF(16, 16, 224, 224), 40, Tile});
    // Bars of a sound wave; those between the markers are lit.
    const int heights[] = {40, 72, 112, 88, 136, 160, 120, 148, 96, 128, 64, 84, 44};
    constexpr qreal barWidth = 10, pitch = 15, firstLeft = 31.5;
    for (int i = 0; i < 13; ++i) {
        const qreal h = heights[i];
        // Bars are centred on y 136: the tallest, 160, runs from 56 to 216, the span of the marker
        // lines. Bar i starts at 31.5 + 15i, so bar 12 ends at 221.5.
        const QRectF bar(firstLeft + i * pitch, 136 - h / 2, barWidth, h);
        // A radius of half the width rounds the ends. Bars 3 to 9 lie between the markers at x 74
        // and 179: bar 3 starts at 76.5, bar 9 ends at 176.5.
        shapes.push_back({{}, bar, barWidth / 2, i >= 3 && i <= 9 ? Lit : Wave});
    }
    // The markers: a line down the tile under a tag pointing at it.
    for (const auto& [x, colour] : {std::pair(74.0, StartMarker), std::pair(179.0, EndMarker)}) {
        shapes.push_back({{}, QRectF(x - 3, 56, 6, 160), 3, colour});
        // The tag is a 32-wide pentagon from y 32, its point at (x, 64) overlapping the line's top
        // at 56.
        shapes.push_back({QPolygonF({QPointF(x - 16, 32), QPointF(x + 16, 32), QPointF(x + 16, 50),
                                     QPointF(x, 64), QPointF(x - 16, 50)}),
                          {}, 0, colour});
    }
    return shapes;
}

QString Number(qreal v) { return QString::number(v, 'g', 6); }

// Alpha is masked off and the rest padded to six hex digits: 0xFF00A02A gives #00a02a.
QString Hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')); }
}  // namespace

QImage DrawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 256-unit grid to size pixels: at 32 the factor is 0.125, so the tile's 16-unit
    // margin becomes 2 pixels.
    p.scale(size / Grid, size / Grid);
    p.setPen(Qt::NoPen);
    for (const TShape& s : Shapes()) {
        p.setBrush(QColor::fromRgba(s.Colour));
        if (s.Points.isEmpty())
            p.drawRoundedRect(s.Rect, s.Radius, s.Radius);
        else
            p.drawPolygon(s.Points);
    }
    // Painting must end before the image is converted and returned.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray ProgramIconSvg()
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(Number(Grid));
    for (const TShape& s : Shapes()) {
        if (s.Points.isEmpty()) {
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                       .arg(Number(s.Rect.x()), Number(s.Rect.y()), Number(s.Rect.width()),
                            Number(s.Rect.height()), Number(s.Radius), Hex(s.Colour));
        } else {
            QStringList points;
            for (const QPointF& pt : s.Points)
                points << Number(pt.x()) + QLatin1Char(',') + Number(pt.y());
            svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(points.join(QLatin1Char(' ')), Hex(s.Colour));
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QIcon ProgramWindowIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}
