/*
 * Builds and tints the shadow picture. BuildShadowMask paints the form's outline white on black in
 * the colour channels and blurs it in three passes of growing radius. It then blacks out the
 * form's own area, which leaves only a halo around it. TintShadow copies the blue channel into
 * alpha and multiplies the shadow colour by it through a 256 x 256 lookup table, giving
 * premultiplied pixels. The byte offsets assume little-endian pixel layout.
 */
#include "ShadowPicture.h"

#include <algorithm>
#include <array>

namespace {
// Byte offsets inside one pixel of Format_ARGB32_Premultiplied on little-endian machines.
constexpr int ByteBlue = 0, ByteGreen = 1, ByteRed = 2, ByteAlpha = 3;

constexpr unsigned int MaskBlack = 0x00000000u;
constexpr unsigned int MaskWhite = 0x00FFFFFFu;

// Rows[i][j] is i * j / 255, rounded down; 128 and 255 give 128, and 200 and 100 give 78.
struct TAlphaTableData {
    unsigned char Rows[256][256];
    TAlphaTableData()
    {
        for (int i = 0; i < 256; ++i)
            for (int j = 0; j < 256; ++j)
                Rows[i][j] = static_cast<unsigned char>(i * j / 255);
    }
};
}  // namespace

const TAlphaRow* AlphaTable()
{
    // A function-local static is built once, on the first call; C++ makes that initialisation
    // thread-safe.
    static const TAlphaTableData table;
    return table.Rows;
}

TShadowRgb ColorRefToRgb(int color)
{
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

QSize ShadowPictureSize(const QSize& formSize)
{
    return formSize + QSize(2 * ShadowMargin, 2 * ShadowMargin);
}

bool IsComplexShape(const QRegion& formShape)
{
    // An empty mask has no rectangles and a plain one has a single rectangle, so both use the full
    // form rectangle instead.
    return formShape.rectCount() > 1;
}

void FillRegion(QImage& picture, const QRegion& area, unsigned int bgra)
{
    // Clipping keeps the scanLine and row indexes inside the picture.
    const QRegion clipped = area.intersected(picture.rect());
    for (const QRect& r : clipped) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            std::fill(row + r.left(), row + r.right() + 1, bgra);
        }
    }
}

QRect FillOutline(QImage& picture, const QSize& formSize, const QRegion& formShape)
{
    // Both mask values have a zero alpha byte, so only the colour channels carry the mask until
    // TintShadow.
    picture.fill(MaskBlack);
    const QPoint shift(ShadowMargin, ShadowMargin);
    if (IsComplexShape(formShape)) {
        const QRegion outline = formShape.translated(shift);
        FillRegion(picture, outline, MaskWhite);
        return outline.boundingRect();
    }
    const QRect outline(shift, formSize);
    FillRegion(picture, outline, MaskWhite);
    return outline;
}

void BlurPass(QImage& picture, int radius)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return;
    const int bpl = static_cast<int>(picture.bytesPerLine());
    uchar* bits = picture.bits();
    const auto clampX = [w](int x) { return std::clamp(x, 0, w - 1); };
    const auto clampY = [h](int y) { return std::clamp(y, 0, h - 1); };
    for (int y = 0; y < h; ++y) {
        // The blur works in place, so the rows above have already been blurred in this pass. Each
        // pixel becomes the mean of its four diagonal neighbours at distance radius, clamped at
        // the edges; neighbours of 255, 255, 0 and 0 give 510 >> 2 = 127.
        uchar* above = bits + clampY(y - radius) * bpl;
        uchar* below = bits + clampY(y + radius) * bpl;
        uchar* row = bits + y * bpl;
        for (int x = 0; x < w; ++x) {
            const int left = clampX(x - radius) * 4;
            const int right = clampX(x + radius) * 4;
            for (int b : {ByteRed, ByteGreen, ByteBlue}) {
                const int sum = above[left + b] + above[right + b] + below[left + b] + below[right + b];
                row[x * 4 + b] = static_cast<uchar>(sum >> 2);
            }
        }
    }
}

QRect BuildShadowMask(QImage& picture, const QSize& formSize, const QRegion& formShape)
{
    const QRect outline = FillOutline(picture, formSize, formShape);
    // Running the radii 1, 2 and 3 in turn widens and softens the halo.
    for (int radius : {1, 2, 3})
        BlurPass(picture, radius);
    // A shaped form blacks out its exact region, so the corners that its mask cuts away keep some
    // shadow.
    if (IsComplexShape(formShape))
        FillRegion(picture, formShape.translated(ShadowMargin, ShadowMargin), MaskBlack);
    else
        FillRegion(picture, outline, MaskBlack);
    return outline;
}

void TintShadow(QImage& picture, int color, bool rebuildAlpha)
{
    const TShadowRgb c = ColorRefToRgb(color);
    const TAlphaRow* table = AlphaTable();
    for (int y = 0; y < picture.height(); ++y) {
        uchar* px = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, px += 4) {
            if (rebuildAlpha)
                px[ByteAlpha] = px[ByteBlue];
            const uchar alpha = px[ByteAlpha];
            // Each channel becomes colour * alpha / 255, so it never exceeds alpha, as the
            // premultiplied format requires.
            px[ByteBlue] = table[c.Blue][alpha];
            px[ByteGreen] = table[c.Green][alpha];
            px[ByteRed] = table[c.Red][alpha];
        }
    }
}
