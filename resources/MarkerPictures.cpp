#include "MarkerPictures.h"

#include <QPainter>
#include <QPolygon>

#include "SkinColours.h"

namespace {
// Digits 1 and 2 in a 3 x 5 pixel font, drawn without a font so the files never depend on
// what is installed.
constexpr const char* DigitRows[2][5] = {
    {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"},
};

QColor MarkerColour(TMarkerKind kind, bool enabled)
{
    if (!enabled)
        return QColor(150, 150, 150);
    return kind == TMarkerKind::Start ? QColor(0, 150, 40) : QColor(210, 20, 20);
}
}

QImage DrawMarkerPicture(TMarkerKind kind, bool enabled)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(SeeThroughMagenta);
    QPainter p(&image);
    const QColor colour = MarkerColour(kind, enabled);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // A rounded tag with the marker's number, pointing down at the track bar.
    p.drawRect(3, 0, 10, 10);
    p.drawRect(2, 1, 12, 8);
    p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(12, 10), QPoint(8, 15), QPoint(7, 15)}));
    const int digit = kind == TMarkerKind::Start ? 0 : 1;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (DigitRows[digit][row][col] == '#')
                image.setPixelColor(7 + col - 1, 2 + row, Qt::white);
    return image;
}

QString MarkerFileName(TMarkerKind kind, bool enabled)
{
    QString name = kind == TMarkerKind::Start ? QStringLiteral("MarkStart") : QStringLiteral("MarkEnd");
    if (!enabled)
        name += QLatin1Char('D');
    return name + QStringLiteral(".bmp");
}
