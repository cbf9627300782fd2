// The timeline view: times and columns both ways at several zooms, zoom and scroll limits.
#include <gtest/gtest.h>

#include <cmath>

#include "TimelineView.h"

namespace {

using TMs = TTimelineView::TMs;

// The editor's columns: the thumb's middle from 137 to 568.
constexpr int First = 137;
constexpr int Last = 568;

TEST(TimelineView, TimesAndColumnsBothWaysAtSeveralZooms)
{
    struct Case {
        TMs Length, From, To;
        TMs Time;
        int Column;
    };
    // 7 200 000 ms over 431 column steps: 16 705.3 ms a column.
    const Case cases[] = {
        {7200000, 0, 7200000, 0, First},
        {7200000, 0, 7200000, 7200000, Last},
        {7200000, 0, 7200000, 3600000, First + 216},   // 215.5 rounds up
        {7200000, 0, 7200000, 5025000, First + 301},   // 1:23:45 at 300.80
        {7200000, 5000000, 5043100, 5025000, First + 250},  // 100 ms a column
        {7200000, 5024800, 5025231, 5025000, First + 200},  // 1 ms a column
        {7200000, 5024800, 5025231, 5025231, Last},
        {10000, 0, 10000, 2000, First + 86},
        {10000, 0, 10000, -1, First},             // out of view to the left: its column lies before
        {10000, 5000, 5431, 4000, First - 1000},  // out of view: a column left of the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << ".." << c.To << " at " << c.Time);
        TTimelineView view(First, Last, c.Length);
        view.Show(c.From, c.To);
        ASSERT_EQ(view.From(), c.From);
        ASSERT_EQ(view.To(), c.To);
        EXPECT_EQ(view.PixelOf(c.Time), c.Column);
        if (view.InView(c.Time)) {
            // Back from the column: within half a column of the time.
            EXPECT_LE(std::abs(static_cast<double>(view.TimeAt(c.Column) - c.Time)), view.MsPerPixel() / 2 + 0.5);
        }
    }
}

TEST(TimelineView, EveryColumnsTimeComesBackToThatColumn)
{
    for (const TMs length : {431LL, 1000LL, 185000LL, 7200000LL, 36000000LL}) {
        TTimelineView view(First, Last, length);
        for (const double zoom : {1.0, 3.0, 64.0, 1e9}) {
            view.ShowWhole();
            view.ZoomAt((First + Last) / 2, zoom);
            SCOPED_TRACE(testing::Message() << length << " zoom " << zoom << " " << view.From() << ".." << view.To());
            EXPECT_GE(view.MsPerPixel(), 1.0);
            for (int x = First; x <= Last; ++x)
                ASSERT_EQ(view.PixelOf(view.TimeAt(x)), x) << x;
            // Columns outside the view give its ends.
            EXPECT_EQ(view.TimeAt(First - 5), view.From());
            EXPECT_EQ(view.TimeAt(Last + 5), view.To());
        }
    }
}

TEST(TimelineView, ZoomKeepsTheTimeUnderItsColumnAndStopsAtOneMsAColumn)
{
    TTimelineView view(First, Last, 7200000);
    const int x = First + 301;
    const TMs under = view.TimeAt(x);
    for (int step = 0; step < 40; ++step) {
        view.ZoomAt(x, 2.0);
        EXPECT_LE(std::abs(view.TimeAt(x) - under), static_cast<TMs>(std::ceil(view.MsPerPixel())) + 8) << step;
    }
    EXPECT_EQ(view.Span(), Last - First);
    EXPECT_DOUBLE_EQ(view.MsPerPixel(), 1.0);
    // Out again as far as it goes: the whole file.
    for (int step = 0; step < 40; ++step)
        view.ZoomAt(First, 0.5);
    EXPECT_TRUE(view.Whole());
}

TEST(TimelineView, ScrollAndShowStayWithinTheFile)
{
    TTimelineView view(First, Last, 100000);
    view.Show(90000, 99000);
    view.ScrollColumns(200);
    EXPECT_EQ(view.To(), 100000);
    EXPECT_EQ(view.Span(), 9000);
    view.ScrollColumns(-100000);
    EXPECT_EQ(view.From(), 0);
    EXPECT_EQ(view.Span(), 9000);
    // A stretch too short for a ms a column grows about its start; a file shorter than the
    // columns is always shown whole.
    view.Show(50000, 50010);
    EXPECT_EQ(view.From(), 50000);
    EXPECT_EQ(view.Span(), Last - First);
    TTimelineView tiny(First, Last, 200);
    tiny.Show(50, 60);
    EXPECT_TRUE(tiny.Whole());
    // Reveal pages only when the time is out of view.
    view.Show(0, 9000);
    EXPECT_FALSE(view.Reveal(8000));
    EXPECT_TRUE(view.Reveal(60000));
    EXPECT_TRUE(view.InView(60000));
    EXPECT_EQ(view.From(), 60000 - 9000 / 4);
    // A new length shows the whole of it.
    view.SetLength(0);
    EXPECT_EQ(view.Length(), 1);
    EXPECT_TRUE(view.Whole());
}

TEST(TimelineView, ColumnsCoverTheTimelineWithoutGapsOrOverlaps)
{
    TTimelineView view(First, Last, 7200000);
    view.Show(5000000, 5010000);
    for (int x = First; x < Last; ++x) {
        EXPECT_LT(view.ColumnStart(x), view.ColumnStart(x + 1)) << x;
        EXPECT_LE(view.ColumnStart(x), view.TimeAt(x)) << x;
        EXPECT_GT(view.ColumnStart(x + 1), view.TimeAt(x)) << x;
    }
}

} // namespace
