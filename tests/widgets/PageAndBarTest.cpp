// The side page control, the track bar and the marker picture.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "MarkerImage.h"
#include "SidePageControl.h"
#include "TrackBar.h"

TEST(SidePageControl, PagesComeInOrderAndOnlyRealChangesAreReported)
{
    QWidget host;
    auto* pages = new TSidePageControl(&host);
    pages->setGeometry(0, 0, 300, 200);
    auto* first = new QWidget;
    auto* second = new QWidget;
    pages->AddPage(first, QStringLiteral("One"));
    pages->AddPage(second, QStringLiteral("Two"));
    host.show();
    // The spy starts after the pages are added, so it counts only the switches made later.
    QSignalSpy changed(pages, &TSidePageControl::CurrentChanged);

    ASSERT_EQ(pages->Count(), 2);
    EXPECT_EQ(pages->Page(0), first);
    EXPECT_EQ(pages->Page(1), second);
    EXPECT_EQ(pages->TabCaption(1), QStringLiteral("Two"));
    EXPECT_EQ(pages->CurrentIndex(), 0);
    // The second tab lies below the first.
    EXPECT_GT(pages->TabRect(1).top(), pages->TabRect(0).bottom());

    // Re-selecting the current page and the out-of-range indexes -1 and 2 must each be ignored
    // without a signal.
    for (int index : {0, -1, 2})
        pages->SetCurrentIndex(index);
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->TabRect(1).center());
    EXPECT_EQ(pages->CurrentIndex(), 1);
    EXPECT_TRUE(second->isVisible());
    pages->setFocus();
    // Key_Up moves to the previous page in the vertical tab column.
    QTest::keyClick(pages, Qt::Key_Up);
    EXPECT_EQ(pages->CurrentIndex(), 0);
    // The two changes counted are the click to page 1 and the key press back to page 0.
    EXPECT_EQ(changed.count(), 2);
}

TEST(TrackBar, PressSetsTheValueAndOnlyRealChangesAreReported)
{
    QWidget host;
    auto* bar = new TTrackBar(&host);
    // A width of 218 minus an 18-pixel thumb leaves 200 pixels of travel, and the thumb's centre
    // starts at x 9.
    bar->setGeometry(0, 0, 218, 20);  // 200 pixels of thumb travel
    bar->setMaximum(1000);
    host.show();
    QSignalSpy changed(bar, &QAbstractSlider::valueChanged);

    // x = 9 + 100 puts the thumb centre halfway along the 200-pixel travel, which gives 500 out of
    // 0..1000.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(9 + 100, 10));
    EXPECT_EQ(bar->value(), 500);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(9 + 100, 10));
    // Setting the value the bar already holds emits nothing, so the count stays at one.
    bar->setValue(500);
    EXPECT_EQ(changed.count(), 1);
    // Past the ends the value stays within its range.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(bar->value(), 1000);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(400, 10));
    // At the maximum the thumb's left edge is at 200, and QRect::right is left + width - 1, so 200
    // + 18 - 1 = 217.
    EXPECT_EQ(bar->ThumbRect().right(), 199 + 18);
    // The right button does nothing.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(9, 10));
    EXPECT_EQ(bar->value(), 1000);
}

TEST(MarkerImage, ReportsPressMoveAndReleaseInItsOwnCoordinates)
{
    QWidget host;
    auto* marker = new TMarkerImage(&host);
    marker->setGeometry(40, 40, 16, 16);
    host.show();
    QSignalSpy down(marker, &TMarkerImage::MouseDown);
    QSignalSpy move(marker, &TMarkerImage::MouseMove);
    QSignalSpy up(marker, &TMarkerImage::MouseUp);

    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseMove(marker, QPoint(30, 8));
    // A point outside the 16-pixel widget, here x -5, is passed on unclipped in the marker's own
    // coordinates.
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(-5, 8));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(down[0][1].toPoint(), QPoint(8, 8));
    // More than one move event may arrive, so only the last one is checked.
    ASSERT_GE(move.count(), 1);
    EXPECT_EQ(move.last()[0].toPoint(), QPoint(30, 8));
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(up[0][1].toPoint(), QPoint(-5, 8));
}
