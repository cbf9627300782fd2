// The waveform picture: bars from the lowest to the highest level, unknown columns empty,
// the selection highlighted and segments along the foot, all placed by the timeline view.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include <limits>

#include "Waveform.h"

namespace {

const QColor Bar(0, 0, 200);
const QColor Chosen(200, 0, 0);
const QColor Ground(255, 255, 255);

const QColor Strip(0, 150, 0);

// A waveform in a parent, its columns the parent's from `left` on, placed by the view when
// one is given.
struct TPicture {
    QWidget Parent;
    TWaveform* Wave = new TWaveform(&Parent);
    TPicture(int columns, int height, const TTimelineView* view = nullptr, int left = 0)
    {
        QPalette colours = Wave->palette();
        colours.setColor(QPalette::Mid, Bar);
        colours.setColor(QPalette::Highlight, Chosen);
        colours.setColor(QPalette::Window, Ground);
        colours.setColor(QPalette::Dark, Strip);
        Wave->setPalette(colours);
        Wave->setAutoFillBackground(true);
        Wave->setGeometry(left, 0, columns, height);
        Wave->SetView(view);
    }
    QImage Image() { return Wave->grab().toImage(); }
};

// Rows of column x drawn in the given colour.
int Painted(const QImage& image, int x, const QColor& colour)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += image.pixelColor(x, y) == colour;
    return rows;
}

// Columns as symmetric bars of these peaks, the first `known` of them known.
std::vector<TWaveColumn> Symmetric(const std::vector<float>& peaks, std::size_t known)
{
    std::vector<TWaveColumn> columns;
    for (std::size_t i = 0; i < peaks.size(); ++i)
        columns.push_back({-peaks[i], peaks[i], i < known});
    return columns;
}

TEST(Waveform, BarsReachFromTheLowestToTheHighestLevelAndUnknownColumnsStayFlat)
{
    TPicture picture(8, 15);
    auto columns = Symmetric({0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f}, 4);
    columns.push_back({0.0f, 1.0f, true});   // above the line only
    columns.push_back({-0.5f, 0.0f, true});  // below it only
    picture.Wave->SetColumns(columns);
    EXPECT_EQ(picture.Wave->KnownColumns(), 6);
    const QImage image = picture.Image();
    const struct {
        int X;
        int Rows;
        int Top, Bottom;
    } cases[] = {
        {0, 1, 7, 7},    // silence: the middle line only
        {1, 15, 0, 14},  // full scale: the whole height
        {2, 9, 3, 11},   // half: 3.5 rows each way, rounded up, and the middle
        {3, 15, 0, 14},
        {4, 1, 7, 7},    // not known yet: the middle line, however loud it will be
        {5, 1, 7, 7},
        {6, 8, 0, 7},
        {7, 5, 7, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(Painted(image, c.X, Bar), c.Rows);
        EXPECT_EQ(image.pixelColor(c.X, c.Top), Bar);
        EXPECT_EQ(image.pixelColor(c.X, c.Bottom), Bar);
        EXPECT_EQ(image.pixelColor(c.X, 7), Bar);
    }
}

// The scale: the loudest level of the whole timeline fills the height; under -60 dBFS the
// levels are drawn as they are.
TEST(Waveform, GainScalesThePeakToFullHeightAboveTheSilenceFloor)
{
    const struct {
        float Peak;
        float Gain;
    } cases[] = {
        {1.0f, 1.0f},       // full scale stays
        {0.5f, 2.0f},       // -6 dBFS
        {0.1f, 10.0f},      // -20 dBFS
        {0.001f, 1000.0f},  // the floor itself is scaled
        {0.0009f, 1.0f},    // under it: as it is
        {1.0f / 32768, 1.0f},  // one step of 16 bits
        {0.0f, 1.0f},       // digital silence
        {-0.5f, 1.0f},      // no peak is negative; nothing is blown up by one
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Peak);
        EXPECT_FLOAT_EQ(TWaveform::GainFor(c.Peak), c.Gain);
    }
}

TEST(Waveform, AQuietPictureFillsTheHeightAndNearSilenceStaysFlat)
{
    TPicture picture(4, 15);
    TWaveform* wave = picture.Wave;
    const struct {
        float Peak;       // of the whole timeline
        int Rows[4];      // rows of each column for levels 0.25, 0.125, 0.0005, 0
    } cases[] = {
        {0.0f, {5, 3, 1, 1}},         // no peak known yet: the levels as they are
        {0.25f, {15, 9, 1, 1}},       // the loudest column fills the height, the others in step
        {0.5f, {9, 5, 1, 1}},         // a louder stretch out of view sets the scale too
        {0.0005f, {5, 3, 1, 1}},      // under -60 dBFS: as it is, so hiss stays flat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Peak);
        wave->SetColumns(Symmetric({0.25f, 0.125f, 0.0005f, 0.0f}, 4));
        wave->SetPeak(c.Peak);
        EXPECT_EQ(wave->Peak(), c.Peak);
        const QImage image = picture.Image();
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Painted(image, x, Bar), c.Rows[x]) << x;
    }
    // A cleared picture forgets its peak.
    wave->Clear();
    EXPECT_EQ(wave->Peak(), 0.0f);
}

TEST(Waveform, SelectionIsHighlightedBetweenItsTimesOnTheView)
{
    // The widget's columns 0 .. 9 are the parent's 20 .. 29, showing 0 .. 900 ms.
    const TTimelineView view(20, 29, 900);
    TPicture picture(10, 5, &view, 20);
    TWaveform* wave = picture.Wave;
    wave->SetColumns(Symmetric(std::vector<float>(10, 1.0f), 10));
    // Given backwards: 300 .. 650 ms, columns 3 to 6 (650 ms lies nearer column 7's 700 than
    // column 6's 600, and is not reached by column 7).
    wave->SetSelection(650, 300);
    EXPECT_EQ(wave->SelectionFrom(), 300);
    EXPECT_EQ(wave->SelectionTo(), 650);
    const QImage image = picture.Image();
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        const bool chosen = x >= 3 && x <= 6;
        EXPECT_EQ(wave->IsSelected(x), chosen);
        EXPECT_EQ(Painted(image, x, chosen ? Chosen : Bar), 5);
    }
}

TEST(Waveform, SegmentsShowAsStripsAtTheFoot)
{
    const TTimelineView view(0, 9, 900);
    TPicture picture(10, 12, &view);
    picture.Wave->SetSegments({{100, 300}, {500, 600}});
    const QImage image = picture.Image();
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        const QColor foot = image.pixelColor(x, 11);
        EXPECT_EQ(foot == Strip || foot == Strip.lighter(140), (x >= 1 && x <= 3) || x == 5 || x == 6);
        EXPECT_NE(image.pixelColor(x, 0), Strip);
    }
    // Neighbours in shades of their own.
    EXPECT_EQ(image.pixelColor(2, 11), Strip);
    EXPECT_EQ(image.pixelColor(5, 11), Strip.lighter(140));
}

TEST(Waveform, ClearedPictureShowsOnlyTheLine)
{
    TPicture picture(4, 7);
    picture.Wave->SetColumns(Symmetric({1.0f, 1.0f, 1.0f, 1.0f}, 4));
    picture.Wave->Clear();
    EXPECT_EQ(picture.Wave->KnownColumns(), 0);
    const QImage image = picture.Image();
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Painted(image, x, Bar), 1) << x;
}

} // namespace
