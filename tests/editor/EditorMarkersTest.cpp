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
    std::int64_t Expected(const TMarkerDrag& d, int left) const
    {
        return static_cast<std::int64_t>(std::nearbyint(double(Max) * (left - d.ZeroLeft) / (d.FullLeft - d.ZeroLeft)));
    }
    int Max = 0;
};
}

TEST_F(Markers, DraggingTheStartMarkerSetsItsTimeAndField)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {30, 60, 100});
    EXPECT_EQ(e.StartMarker->x(), 229);
    EXPECT_EQ(e.Segment->StartTime(), Expected(e.Segment->StartDrag(), 229));
    EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(e.Segment->StartTime())));
    EXPECT_EQ(e.Segment->EndDrag().MinLeft, 236);
    EXPECT_FALSE(e.Segment->StartDrag().Dragging);
    // The other marker's time and the thumb stay.
    EXPECT_EQ(e.Segment->EndTime(), Max);
    EXPECT_EQ(e.PositionBar->value(), 0);
}

TEST_F(Markers, StartStopsSevenPixelsLeftOfTheEndMarker)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {500});
    EXPECT_EQ(e.StartMarker->x(), 553);
    EXPECT_EQ(e.Segment->StartTime(), Max);
    EXPECT_EQ(e.Segment->EndTime(), Max);

    Drag(e.StartMarker, {-424});
    Drag(e.EndMarker, {-260});
    EXPECT_EQ(e.EndMarker->x(), 300);
    EXPECT_EQ(e.Segment->StartDrag().MaxLeft, 293);
    Drag(e.StartMarker, {400});
    EXPECT_EQ(e.StartMarker->x(), 293);
    EXPECT_EQ(e.Segment->StartTime(), Expected(e.Segment->StartDrag(), 293));
}

TEST_F(Markers, EndStopsSevenPixelsRightOfTheStartMarker)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {71});
    EXPECT_EQ(e.StartMarker->x(), 200);
    Drag(e.EndMarker, {-500});
    EXPECT_EQ(e.EndMarker->x(), 207);
    EXPECT_EQ(e.Segment->EndTime(), Expected(e.Segment->EndDrag(), 207));
    EXPECT_EQ(e.EndTimeEdit->text(), QString::fromStdString(MsToTimeText(e.Segment->EndTime())));
}

TEST_F(Markers, MouseMustComeBackToTheMarkerAfterRunningPastALimit)
{
    const TEditorParts e = Parts();
    // 50 pixels past the left limit, then 20 back: still short of the marker, so no move;
    // then 60 back: 10 pixels right of where the marker stopped.
    Drag(e.StartMarker, {-50, -30, 10});
    EXPECT_EQ(e.StartMarker->x(), 139);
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

TEST(MarkerMapping, PixelsAndTimesAsATable)
{
    const TMarkerDrag start = StartMarkerAtRest(128, 449, nullptr);
    const TMarkerDrag end = EndMarkerAtRest(128, 449, nullptr);
    EXPECT_EQ(start.FullLeft - start.ZeroLeft, 424);
    EXPECT_EQ(end.FullLeft - end.ZeroLeft, 425);
    EXPECT_EQ(end.CurLeft, 560);

    struct Case {
        int pixels;
        std::int64_t max;
        std::int64_t ms;
    };
    // Halves go to the even neighbour; long files need the product in 64 bits.
    const Case cases[] = {{1, 212, 0}, {3, 212, 2}, {0, 212, 0}, {424, 212, 212}, {400, 6000000, 5660377}};
    for (const Case& c : cases) {
        TMarkerDrag d = start;
        d.CurLeft = d.ZeroLeft + c.pixels;
        EXPECT_EQ(MarkerLeftToTime(d, c.max), c.ms) << c.pixels << " px of " << c.max;
    }
    EXPECT_EQ(TimeToMarkerLeft(start, 5660377, 6000000), 129 + 400);
    EXPECT_EQ(TimeToMarkerLeft(end, 3000, 3000), 560);
    // No length: the marker stays at its zero edge.
    EXPECT_EQ(TimeToMarkerLeft(start, 500, 0), 129);
    EXPECT_EQ(TimeToMarkerLeft(end, 0, 0), 135);
}
