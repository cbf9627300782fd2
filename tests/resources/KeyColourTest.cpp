// Pictures whose key colour is see-through.
#include <gtest/gtest.h>

#include "KeyColour.h"

TEST(KeyColour, OlivePixelsBecomeTransparentOthersStay)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 0));
    picture.setPixel(1, 0, qRgb(128, 128, 1));  // near olive is not olive
    picture.setPixel(2, 1, qRgb(255, 255, 255));
    // Only an exact match with the key turns transparent. The RGB32 source comes back with an
    // alpha channel.
    const QImage keyed = WithKeyColourTransparent(picture, qRgb(128, 128, 0));
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    EXPECT_EQ(keyed.pixel(1, 0), qRgb(128, 128, 1));
    EXPECT_EQ(keyed.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(keyed.pixel(3, 1)), 0);
    EXPECT_TRUE(keyed.hasAlphaChannel());
}

TEST(KeyColour, BottomLeftPixelGivesTheKey)
{
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(0, 2, qRgb(0, 0, 255));
    picture.setPixel(2, 0, qRgb(0, 0, 255));
    // The key is taken from the bottom-left pixel (0, 2), so the blue pixel at (2, 0) also turns
    // transparent while the red stays opaque.
    const QImage keyed = WithTransparentBackground(picture);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 2)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(2, 0)), 0);
    EXPECT_EQ(keyed.pixel(1, 1), qRgb(255, 0, 0));
    // A null picture has no bottom-left pixel, and the result stays null.
    EXPECT_TRUE(WithTransparentBackground(QImage()).isNull());
}
