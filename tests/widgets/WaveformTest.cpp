// The waveform picture: bars as tall as their peaks, unknown columns empty, the selection
// highlighted.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "Waveform.h"

namespace {

const QColor Bar(0, 0, 200);
const QColor Chosen(200, 0, 0);
const QColor Ground(255, 255, 255);

struct TPicture {
    TWaveform Wave{nullptr};
    TPicture(int columns, int height)
    {
        QPalette colours = Wave.palette();
        colours.setColor(QPalette::Mid, Bar);
        colours.setColor(QPalette::Highlight, Chosen);
        colours.setColor(QPalette::Window, Ground);
        Wave.setPalette(colours);
        Wave.setAutoFillBackground(true);
        Wave.resize(columns, height);
    }
    QImage Image() { return Wave.grab().toImage(); }
};

// Rows of column x drawn in the given colour.
int Painted(const QImage& image, int x, const QColor& colour)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += image.pixelColor(x, y) == colour;
    return rows;
}

TEST(Waveform, BarsAreAsTallAsTheirPeaksAndUnknownColumnsStayFlat)
{
    TPicture picture(6, 15);
    picture.Wave.SetPeaks({0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f}, 4);
    const QImage image = picture.Image();
    const struct {
        int X;
        int Rows;
    } cases[] = {
        {0, 1},  // silence: the middle line only
        {1, 15}, // full scale: the whole height
        {2, 9},  // half: 3.5 rows each way, rounded up, and the middle
        {3, 15},
        {4, 1}, // not known yet: the middle line, however loud it will be
        {5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(Painted(image, c.X, Bar), c.Rows);
        EXPECT_EQ(image.pixelColor(c.X, 7), Bar);
    }
}

TEST(Waveform, PeaksSpreadOverTheWidth)
{
    TPicture picture(8, 9);
    picture.Wave.SetPeaks({1.0f, 0.0f}, 2);
    const QImage image = picture.Image();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Painted(image, x, Bar), x < 4 ? 9 : 1) << x;
}

TEST(Waveform, SelectionIsHighlightedBetweenItsEnds)
{
    TPicture picture(10, 5);
    picture.Wave.SetPeaks(std::vector<float>(10, 1.0f), 10);
    // Given backwards and past the end: the stretch from 0.3 to the end.
    picture.Wave.SetSelection(1.5, 0.3);
    EXPECT_DOUBLE_EQ(picture.Wave.SelectionFrom(), 0.3);
    EXPECT_DOUBLE_EQ(picture.Wave.SelectionTo(), 1.0);
    const QImage image = picture.Image();
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        const bool chosen = x >= 3;
        EXPECT_EQ(picture.Wave.IsSelected(x), chosen);
        EXPECT_EQ(Painted(image, x, chosen ? Chosen : Bar), 5);
    }
}

TEST(Waveform, ClearedPictureShowsOnlyTheLine)
{
    TPicture picture(4, 7);
    picture.Wave.SetPeaks({1.0f, 1.0f, 1.0f, 1.0f}, 4);
    picture.Wave.Clear();
    EXPECT_EQ(picture.Wave.KnownColumns(), 0);
    const QImage image = picture.Image();
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Painted(image, x, Bar), 1) << x;
}

} // namespace
