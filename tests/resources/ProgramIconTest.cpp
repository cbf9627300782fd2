#include <gtest/gtest.h>

#include "ProgramIcon.h"

// The window's icon: every size a desktop shows, none so large that X11 drops the whole icon
// (it is sent in one request).
TEST(ProgramWindowIcon, SizesFrom16To128)
{
    const QIcon icon = ProgramWindowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        // The tile's middle is drawn, its corners left transparent.
        EXPECT_GT(qAlpha(picture.pixel(size / 2, size / 2)), 0) << size;
    }
    for (const QSize& size : sizes)
        EXPECT_LE(size.width(), 128);
}
