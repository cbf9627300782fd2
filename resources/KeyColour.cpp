/*
 * Makes key-coloured pixels transparent: both functions work on an ARGB32 copy, and
 * WithTransparentBackground takes the key from the bottom-left pixel.
 */
#include "KeyColour.h"

QImage WithKeyColourTransparent(const QImage& picture, QRgb key)
{
    if (picture.isNull())
        return {};
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb opaqueKey = key | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque on both sides, so only red, green and blue must match.
            if ((row[x] | 0xFF000000u) == opaqueKey)
                row[x] = 0;
        }
    }
    return image;
}

QImage WithTransparentBackground(const QImage& picture)
{
    if (picture.isNull())
        return {};
    return WithKeyColourTransparent(picture, picture.pixel(0, picture.height() - 1));
}
