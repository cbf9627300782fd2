// The shadow picture on its own: blur, interior and tint with known numbers.
#include <gtest/gtest.h>

#include <vector>

#include "ShadowPicture.h"
#include "FormShadow.h"

namespace {
// Each helper reads one byte of a 32-bit pixel: on a little-endian machine
// Format_ARGB32_Premultiplied lays each pixel out as blue, green, red, alpha, so offsets 0 to 3
// pick those channels.
int Blue(const QImage& image, int x, int y) { return image.constScanLine(y)[x * 4]; }
int Green(const QImage& image, int x, int y) { return image.constScanLine(y)[x * 4 + 1]; }
int Red(const QImage& image, int x, int y) { return image.constScanLine(y)[x * 4 + 2]; }
int Alpha(const QImage& image, int x, int y) { return image.constScanLine(y)[x * 4 + 3]; }

// 92 x 72, black, with a white block over columns 17..75 and rows 17..55, blurred by
// the three passes and the block cleared again.
QImage BlurredBlock()
{
    QImage picture(92, 72, QImage::Format_ARGB32_Premultiplied);
    // Every byte starts at zero, so any nonzero colour byte read later came from the blur.
    picture.fill(0u);
    const QRect block(QPoint(17, 17), QPoint(75, 55));
    // Sets the block's colour bytes to 255 and leaves its alpha at 0, so the blurred values the
    // tests read are colour bytes.
    FillRegion(picture, block, 0x00FFFFFFu);
    // Three passes with radii 1, 2 and 3 in this order; the expected profiles below hold only for
    // this exact sequence.
    for (int radius : {1, 2, 3})
        BlurPass(picture, radius);
    // Clearing the block again leaves only the halo that spread outside it, which is what the
    // tests measure.
    FillRegion(picture, block, 0u);
    return picture;
}
}  // namespace

TEST(ShadowPicture, AlphaTableTruncates)
{
    const TAlphaRow* table = AlphaTable();
    EXPECT_EQ(table[255][255], 255);
    EXPECT_EQ(table[0][200], 0);
    EXPECT_EQ(table[161][113], 71);  // 18193 / 255 = 71.3
    EXPECT_EQ(table[74][1], 0);
    EXPECT_EQ(table[128][128], 64);  // 16384 / 255 = 64.25
}

TEST(ShadowPicture, BlurredBlockRowThroughTheMiddle)
{
    const QImage p = BlurredBlock();
    // Row 36 is the middle of rows 17..55; the left halo rises from 0 at the picture edge to 113
    // beside the block, and the right halo over columns 76..91 mirrors it.
    const std::vector<int> left{0, 0, 0, 1, 1, 3, 4, 7, 11, 17, 24, 37, 47, 64, 78, 97, 113};
    for (int x = 0; x <= 16; ++x) {
        EXPECT_EQ(Blue(p, x, 36), left[x]) << "column " << x;
        EXPECT_EQ(Green(p, x, 36), left[x]) << "column " << x;
        EXPECT_EQ(Red(p, x, 36), left[x]) << "column " << x;
    }
    const std::vector<int> right{113, 97, 78, 64, 47, 37, 24, 17, 11, 7, 4, 3, 1, 1, 0, 0};
    for (int x = 76; x <= 91; ++x)
        EXPECT_EQ(Blue(p, x, 36), right[x - 76]) << "column " << x;
    // The interior is 0 because the block was cleared after blurring.
    for (int x = 17; x <= 75; ++x)
        EXPECT_EQ(Blue(p, x, 36), 0) << "interior column " << x;
}

TEST(ShadowPicture, BlurredBlockColumnThroughTheMiddle)
{
    const QImage p = BlurredBlock();
    // Column 46 is the middle of columns 17..75. Above the block the halo is zero up to row 10 and
    // rises over six rows, while below it is longer and still 3 at the last row 71, so the
    // vertical spread is not symmetric.
    for (int y = 0; y <= 10; ++y)
        EXPECT_EQ(Blue(p, 46, y), 0) << "row " << y;
    const std::vector<int> above{31, 47, 71, 99, 121, 140};
    for (int y = 11; y <= 16; ++y)
        EXPECT_EQ(Blue(p, 46, y), above[y - 11]) << "row " << y;
    const std::vector<int> below{91, 76, 63, 51, 41, 34, 27, 21, 17, 14, 10, 8, 6, 5, 4, 3};
    for (int y = 56; y <= 71; ++y)
        EXPECT_EQ(Blue(p, 46, y), below[y - 56]) << "row " << y;
}

TEST(ShadowPicture, BlurLeavesAlphaAlone)
{
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Alpha is 0x7F everywhere and only a 3 by 3 block has white colour; after one pass every
    // alpha byte must still read 0x7F.
    picture.fill(0x7F000000u);
    FillRegion(picture, QRect(2, 2, 3, 3), 0x7FFFFFFFu);
    BlurPass(picture, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Alpha(picture, x, y), 0x7F);
}

TEST(ShadowPicture, TintAtAlpha255And113And1)
{
    struct Case {
        int Mask, Blue, Green, Red;
    };
    // At full mask the tint gives blue 161, green 121, red 74; a smaller mask scales each channel
    // by mask/255 and truncates. For mask 113: 161*113/255 = 71.3 gives 71, 121*113/255 = 53.6
    // gives 53, 74*113/255 = 32.8 gives 32. At mask 1 every product is below 255 and gives 0.
    const Case cases[] = {{255, 161, 121, 74}, {113, 71, 53, 32}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 4; ++i) {
        uchar* px = picture.scanLine(0) + i * 4;
        // The mask goes into the three colour bytes and alpha starts at 0; the checks below expect
        // the tint to leave the mask as the pixel's alpha.
        px[0] = px[1] = px[2] = static_cast<uchar>(cases[i].Mask);
        px[3] = 0;
    }
    TintShadow(picture, ShadowTint, true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Alpha(picture, i, 0), cases[i].Mask);
        EXPECT_EQ(Blue(picture, i, 0), cases[i].Blue) << "alpha " << cases[i].Mask;
        EXPECT_EQ(Green(picture, i, 0), cases[i].Green) << "alpha " << cases[i].Mask;
        EXPECT_EQ(Red(picture, i, 0), cases[i].Red) << "alpha " << cases[i].Mask;
    }
    // The bytes are what Qt reads as premultiplied ARGB.
    EXPECT_EQ(picture.pixel(1, 0), qRgba(32, 53, 71, 113));
}

TEST(ShadowPicture, RetintKeepsAlpha)
{
    QImage picture(3, 1, QImage::Format_ARGB32_Premultiplied);
    const int masks[] = {255, 113, 40};
    for (int i = 0; i < 3; ++i) {
        uchar* px = picture.scanLine(0) + i * 4;
        px[0] = px[1] = px[2] = static_cast<uchar>(masks[i]);
    }
    // The first tint makes alpha from the colour-byte masks; the second, with false, keeps that
    // alpha and recolours to pure red, so red equals each mask and green and blue fall to 0.
    TintShadow(picture, ShadowTint, true);
    TintShadow(picture, 0x0000FF, false);  // pure red
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Alpha(picture, i, 0), masks[i]);
        EXPECT_EQ(Red(picture, i, 0), masks[i]);
        EXPECT_EQ(Green(picture, i, 0), 0);
        EXPECT_EQ(Blue(picture, i, 0), 0);
    }
}

TEST(ShadowPicture, PictureSizesAreSixteenLargerOnEverySide)
{
    // A margin of 16 pixels on each side: 592 + 2*16 = 624 and 452 + 2*16 = 484.
    EXPECT_EQ(ShadowPictureSize(QSize(592, 452)), QSize(624, 484));
    EXPECT_EQ(ShadowPictureSize(QSize(418, 283)), QSize(450, 315));
    EXPECT_EQ(ShadowPictureSize(QSize(340, 180)), QSize(372, 212));
}

TEST(ShadowPicture, ShapedOutlineLeavesCornersShadowedAndInteriorClear)
{
    // A form shape with one corner pixel cut away: the interior is fully clear, the cut
    // corner carries shadow, and the outline reaches 6 rows above the form.
    const QSize form(40, 30);
    const QRegion shape = QRegion(QRect(0, 0, 40, 30)) - QRegion(QRect(0, 0, 1, 1));
    QImage picture(ShadowPictureSize(form), QImage::Format_ARGB32_Premultiplied);
    // The returned rectangle is where the form sits in the picture: shifted by the 16-pixel margin
    // and the size of the form.
    const QRect outline = BuildShadowMask(picture, form, shape);
    EXPECT_EQ(outline, QRect(16, 16, 40, 30));
    EXPECT_EQ(Blue(picture, 20, 20), 0);
    // (16,16) is the form's cut corner pixel in picture coordinates, so it carries shadow while
    // (30,16) on the form's top row stays clear.
    EXPECT_GT(Blue(picture, 16, 16), 0);
    EXPECT_EQ(Blue(picture, 30, 16), 0);
    EXPECT_GT(Blue(picture, 30, 10), 0);  // 6 rows above the form
    EXPECT_EQ(Blue(picture, 30, 9), 0);   // and no further
    // The picture is 30 + 32 = 62 rows high, so row 61 lies 16 rows below the form's last row 45
    // and still carries shadow, unlike the six-row reach above.
    EXPECT_GT(Blue(picture, 30, picture.height() - 1), 0);  // runs on to the bottom edge
}
