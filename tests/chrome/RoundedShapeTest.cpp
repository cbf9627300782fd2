// The rounded window shape, pixel by pixel at corners and edges.
#include <gtest/gtest.h>

#include "BorderlessChrome.h"

namespace {
struct ShapeCase {
    int Width, Height;
};
class RoundedShape : public ::testing::TestWithParam<ShapeCase> {};
}  // namespace

TEST_P(RoundedShape, CutsTheOuterRingAndRoundsTheCorners)
{
    const auto [w, h] = GetParam();
    const QRegion r = RoundedWindowRegion(QRect(0, 0, w, h));
    EXPECT_EQ(r.boundingRect(), QRect(QPoint(1, 1), QPoint(w - 2, h - 2)));

    // The outer ring (row 0, column 0, the last row and column) is cut away everywhere.
    for (int x = 0; x < w; ++x) {
        ASSERT_FALSE(r.contains(QPoint(x, 0))) << x;
        ASSERT_FALSE(r.contains(QPoint(x, h - 1))) << x;
    }
    for (int y = 0; y < h; ++y) {
        ASSERT_FALSE(r.contains(QPoint(0, y))) << y;
        ASSERT_FALSE(r.contains(QPoint(w - 1, y))) << y;
    }
    // Each corner of the 9 x 9 ellipse cuts two pixels from the first row and one from
    // the second; the third row is full. The four corners mirror each other.
    const int left = 1, top = 1, right = w - 2, bottom = h - 2;
    for (int dy : {0, 1, 2}) {
        const int inset = dy == 0 ? 2 : dy == 1 ? 1 : 0;
        for (int y : {top + dy, bottom - dy}) {
            EXPECT_EQ(r.contains(QPoint(left + inset, y)), true) << y;
            EXPECT_EQ(r.contains(QPoint(right - inset, y)), true) << y;
            if (inset > 0) {
                EXPECT_FALSE(r.contains(QPoint(left + inset - 1, y))) << y;
                EXPECT_FALSE(r.contains(QPoint(right - inset + 1, y))) << y;
            }
        }
    }
    // Edges away from the corners are straight and full.
    EXPECT_TRUE(r.contains(QPoint(left, h / 2)));
    EXPECT_TRUE(r.contains(QPoint(right, h / 2)));
    EXPECT_TRUE(r.contains(QPoint(w / 2, top)));
    EXPECT_TRUE(r.contains(QPoint(w / 2, bottom)));
    EXPECT_TRUE(r.contains(QPoint(left + 5, top + 5)));
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, RoundedShape,
                         ::testing::Values(ShapeCase{592, 452}, ShapeCase{418, 283}, ShapeCase{340, 180}));

TEST(RoundedShapeEdge, DegenerateBoundsGiveNoShape)
{
    EXPECT_TRUE(RoundedWindowRegion(QRect(0, 0, 2, 2)).isEmpty());
    EXPECT_TRUE(RoundedWindowRegion(QRect()).isEmpty());
    // Tiny but real: no corner cut may eat the whole shape.
    EXPECT_FALSE(RoundedWindowRegion(QRect(0, 0, 5, 5)).isEmpty());
}
