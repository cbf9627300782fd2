#pragma once
#include <QImage>
#include <QRect>
#include <QRegion>

// The shadow picture, computed without any window: a 32-bit image whose bytes lie in
// memory as blue, green, red, alpha (QImage::Format_ARGB32_Premultiplied on a
// little-endian machine). Until TintShadow has run the bytes are a working mask, not
// valid premultiplied colours, so nothing may paint them before that.

constexpr int ShadowMargin = 16;

// AlphaTable()[i][j] = i * j / 255, truncated: the premultiplied colour component.
using TAlphaRow = unsigned char[256];
const TAlphaRow* AlphaTable();

// A colour value in the 0x00BBGGRR layout.
struct TShadowRgb {
    int Red = 0, Green = 0, Blue = 0;
};
TShadowRgb ColorRefToRgb(int color);

// The size of the shadow picture for a form of formSize: ShadowMargin larger on every side.
QSize ShadowPictureSize(const QSize& formSize);

// A fresh picture for the form's outline: all black, the outline white. With a shape
// (a region of more than one rectangle, in form coordinates) the outline is that shape;
// otherwise it is the form's rectangle. Both are shifted by ShadowMargin.
// Returns the outline's bounding rectangle in picture coordinates.
QRect FillOutline(QImage& picture, const QSize& formSize, const QRegion& formShape);

// True when formShape is a real shape; an empty region or one plain rectangle is not.
bool IsComplexShape(const QRegion& formShape);

// Fills the given region (picture coordinates) with one value in all four bytes' places.
void FillRegion(QImage& picture, const QRegion& area, unsigned int bgra);

// One blur pass of the given radius over the colour bytes, in place, rows from the top:
// every colour byte becomes the mean of the same byte at the four diagonal neighbours
// (x +- radius, y +- radius), indices clamped to the picture. Rows above the current one
// already hold this pass's results, which is what makes the shadow run on downwards.
// The alpha bytes are left alone.
void BlurPass(QImage& picture, int radius);

// The whole mask: outline, passes 1, 2 and 3, and the outline cleared again so that
// the area under the form is fully transparent.
QRect BuildShadowMask(QImage& picture, const QSize& formSize, const QRegion& formShape);

// Tints the picture in color (0x00BBGGRR). With rebuildAlpha each pixel's alpha is taken
// from its blue byte first (the blurred mask); without it the existing alpha is re-tinted.
void TintShadow(QImage& picture, int color, bool rebuildAlpha);
