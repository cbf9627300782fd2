#include "PictureButton.h"
#include "EditorTestSupport.h"

#include <QTest>

#include "MarkerImage.h"
#include "MarkerPictures.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
const QPoint Grip(8, 8);

class Markers : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(Fixture("cbr128_stereo_44k_tag.mp3"));
        Max = Parts().PositionBar->maximum();
    }
    // Presses the left button on the marker, moves the mouse by each step in turn (relative
    // to the press) and releases it at the last point.
    void Drag(TMarkerImage* marker, std::initializer_list<int> steps, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint origin = marker->mapToGlobal(Grip);
        QTest::mousePress(marker, button, {}, Grip);
        // Points are turned into the marker's coordinates at each event, as it moves along.
        QPoint last = origin;
        for (int dx : steps) {
            last = origin + QPoint(dx, 0);
            QTest::mouseMove(marker, marker->mapFromGlobal(last));
        }
        QTest::mouseRelease(marker, button, {}, marker->mapFromGlobal(last));
    }
    // The marker's tip stands on the column of its time, within a pixel (the tip is two wide).
    static void ExpectTipOn(const TMarkerImage* marker, int column)
    {
        EXPECT_GE(column, marker->x() + 7);
        EXPECT_LE(column, marker->x() + 8);
    }
    int Max = 0;
};
}

TEST_F(Markers, DraggingAMarkerGivesTheTimeOfTheColumnItsTipIsDraggedTo)
{
    const TEditorParts e = Parts();
    const TTimelineView& view = e.Segment->View();
    ASSERT_EQ(view.FirstPixel(), 137);
    ASSERT_EQ(view.LastPixel(), 568);
    // Taken at its tip, at the whole file and zoomed in about the middle.
    for (int zoom : {0, 3, 12}) {
        e.Segment->ShowWholeFile();
        e.Segment->ZoomAt(350, zoom);
        SCOPED_TRACE(zoom);
        const int before = e.StartMarker->x();
        // Out of view it is pinned at the view's nearer end.
        const int tip = std::clamp(view.PixelOf(e.Segment->StartTime()), view.FirstPixel(), view.LastPixel());
        Drag(e.StartMarker, {30, 60, 100});
        const int column = std::min(tip + 100, view.LastPixel());
        EXPECT_EQ(e.Segment->StartTime(), std::min<TMilliseconds>(view.TimeAt(column), e.Segment->EndTime()));
        ExpectTipOn(e.StartMarker, view.PixelOf(e.Segment->StartTime()));
        EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(e.Segment->StartTime())));
        EXPECT_FALSE(e.Segment->StartDrag().Dragging);
        EXPECT_NE(e.StartMarker->x(), before);
        // The other marker's time and the thumb stay.
        EXPECT_EQ(e.Segment->EndTime(), Max);
        EXPECT_EQ(e.PositionBar->value(), 0);
        Drag(e.StartMarker, {-1000});
        EXPECT_EQ(e.Segment->StartTime(), view.From());
    }
}

TEST_F(Markers, MarkersAndThumbStandOnTheColumnsOfTheirTimesAtEveryZoom)
{
    const TEditorParts e = Parts();
    const TTimelineView& view = e.Segment->View();
    e.Segment->SetMarkerTime(true, Max / 3);
    e.Segment->SetMarkerTime(false, Max / 3 + 250);
    e.Segment->SetPosition(Max / 3 + 100);
    for (int zoom = 0; zoom <= 14; ++zoom) {
        SCOPED_TRACE(zoom);
        e.Segment->ShowWholeFile();
        e.Segment->ZoomAt(view.PixelOf(Max / 3), zoom);
        EXPECT_TRUE(view.InView(Max / 3));
        ExpectTipOn(e.StartMarker, view.PixelOf(e.Segment->StartTime()));
        if (view.InView(e.Segment->EndTime()))
            ExpectTipOn(e.EndMarker, view.PixelOf(e.Segment->EndTime()));
        else  // pinned at the view's end, in reach
            ExpectTipOn(e.EndMarker, view.LastPixel());
        if (view.InView(Max / 3 + 100)) {
            const QRect thumb = e.PositionBar->ThumbRect().translated(e.PositionBar->pos());
            EXPECT_EQ(thumb.left() + 9, view.PixelOf(Max / 3 + 100));
        }
    }
    EXPECT_LE(view.MsPerPixel(), 1.0);
}

TEST_F(Markers, StartStopsAtTheEndsTimeAndTheEndAtTheStarts)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {500});
    EXPECT_EQ(e.Segment->StartTime(), Max);
    EXPECT_EQ(e.Segment->EndTime(), Max);
    ExpectTipOn(e.StartMarker, 568);

    Drag(e.StartMarker, {-500});
    Drag(e.EndMarker, {-260});
    const TMilliseconds end = e.Segment->EndTime();
    ASSERT_LT(end, Max);
    Drag(e.StartMarker, {400});
    EXPECT_EQ(e.Segment->StartTime(), end);
    Drag(e.EndMarker, {-500});
    EXPECT_EQ(e.Segment->EndTime(), end);
    EXPECT_EQ(e.EndTimeEdit->text(), QString::fromStdString(MsToTimeText(end)));
}

TEST_F(Markers, TheMarkerFollowsTheMouseBackFromBeyondALimit)
{
    const TEditorParts e = Parts();
    // 50 pixels past the left limit, then back to 10 pixels right of where it was taken.
    Drag(e.StartMarker, {-50, -30, 10});
    ExpectTipOn(e.StartMarker, 137 + 10);
    EXPECT_EQ(e.Segment->StartTime(), e.Segment->View().TimeAt(137 + 10));
}

TEST_F(Markers, ReleaseBeyondTheLimitLeavesTheMarkerAtTheLimitAndEndsTheDrag)
{
    const TEditorParts e = Parts();
    Drag(e.EndMarker, {-100});
    ASSERT_EQ(e.EndMarker->x(), 460);
    // Pressed and released far to the right, without moves in between.
    const QPoint origin = e.EndMarker->mapToGlobal(Grip);
    QTest::mousePress(e.EndMarker, Qt::LeftButton, {}, Grip);
    QTest::mouseRelease(e.EndMarker, Qt::LeftButton, {}, e.EndMarker->mapFromGlobal(origin + QPoint(900, 40)));
    EXPECT_EQ(e.EndMarker->x(), 560);
    EXPECT_EQ(e.Segment->EndTime(), Max);
    EXPECT_FALSE(e.Segment->EndDrag().Dragging);
    // Moves after the release do nothing.
    QTest::mouseMove(e.EndMarker, QPoint(-200, 8));
    EXPECT_EQ(e.EndMarker->x(), 560);
}

TEST_F(Markers, RightButtonDoesNotDrag)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {80}, Qt::RightButton);
    EXPECT_EQ(e.StartMarker->x(), 129);
    EXPECT_EQ(e.Segment->StartTime(), 0);
}

TEST_F(Markers, ResetPutsMarkersBackButKeepsTheFieldTexts)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {50});
    Drag(e.EndMarker, {-50});
    const QString startText = e.StartTimeEdit->text();
    e.Segment->ResetMarkers(true);
    EXPECT_EQ(e.StartMarker->x(), 129);
    EXPECT_EQ(e.EndMarker->x(), 560);
    EXPECT_EQ(e.StartTimeEdit->text(), startText);
    EXPECT_EQ(e.StartMarker->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::Start, true)));
}

TEST(MarkerMapping, TipsAndDragsAsATable)
{
    struct Case {
        TMilliseconds Length, From, To;
        TMilliseconds Time;
        int Left;
    };
    // The tip (column 8 of the picture) on the time's column; out of view pinned to the ends.
    const Case cases[] = {
        {6000000, 0, 6000000, 0, 129},
        {6000000, 0, 6000000, 6000000, 560},
        {6000000, 0, 6000000, 5660377, 137 + 407 - 8},
        {6000000, 1000000, 1000431, 1000200, 137 + 200 - 8},
        {6000000, 1000000, 1000431, 999000, 129},
        {6000000, 1000000, 1000431, 2000000, 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        TTimelineView view(137, 568, c.Length);
        view.Show(c.From, c.To);
        EXPECT_EQ(MarkerLeft(view, c.Time), c.Left);
    }
    // A drag taken 3 columns right of the tip: the tip's column gives the time, bounded.
    TTimelineView view(137, 568, 431000);
    const TMarkerDrag drag{true, 3};
    EXPECT_EQ(DraggedTime(view, drag, 137 + 3 + 100, 0, 431000), 100000);
    EXPECT_EQ(DraggedTime(view, drag, 137 + 3 + 100, 0, 50000), 50000);
    EXPECT_EQ(DraggedTime(view, drag, 137 + 3 + 100, 120000, 431000), 120000);
    EXPECT_EQ(DraggedTime(view, drag, 0, 0, 431000), 0);
}
