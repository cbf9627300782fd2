// The segment bar on its own, through its interface and its signals.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <QLabel>

#include "AppFolder.h"
#include "EditorTestSupport.h"
#include "MarkerImage.h"
#include "SegmentBar.h"
#include "TimeField.h"
#include "TrackBar.h"

namespace {
// The bar sits alone in a plain widget of fixed size, so the marker positions in pixels are the
// same on each run.
class SegmentBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The marker pictures lie beside the test programs.
        SetAppFolder(QStringLiteral(TESSARY_BIN "/"));
        Host.resize(592, 452);
        Bar = new TSegmentBar(&Host);
        Host.show();
        // A length of 10000 ms, then ResetTimes, gives markers over the whole range, so the end
        // starts at 10000.
        Bar->ShowLength(10000);
        Bar->ResetTimes();
    }
    template <typename T>
    T* Part(const char* name) const
    {
        return Bar->findChild<T*>(QString::fromLatin1(name));
    }
    QWidget Host;
    TSegmentBar* Bar = nullptr;
};
}

TEST_F(SegmentBar, TypedTimesAreReportedOnceEach)
{
    QSignalSpy starts(Bar, &TSegmentBar::StartChanged);
    QSignalSpy ends(Bar, &TSegmentBar::EndChanged);
    ASSERT_EQ(Bar->EndTime(), 10000);

    EnterTime(Part<TTimeField>("StartTimeEdit"), QStringLiteral("000:00:02.000"));
    ASSERT_EQ(starts.count(), 1);
    EXPECT_EQ(starts[0][0].value<TMilliseconds>(), 2000);
    // The start marker moves from 129, its place at zero as Clear shows below, by 86 pixels for 2
    // s.
    EXPECT_EQ(Part<TMarkerImage>("StartMarker")->x(), 129 + 86);
    // An end below the start is put back with the reason; retyping the same start reports
    // nothing.
    QSignalSpy refused(Bar, &TSegmentBar::TimeRefused);
    EnterTime(Part<TTimeField>("EndTimeEdit"), QStringLiteral("000:00:01.000"));
    // A refused end emits no EndChanged and the field shows the old end, 10000 ms, again.
    EXPECT_EQ(ends.count(), 0);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused[0][0].toString().contains(QStringLiteral("000:00:02.000")));
    EXPECT_EQ(Part<TTimeField>("EndTimeEdit")->text(), QStringLiteral("000:00:10.000"));
    EnterTime(Part<TTimeField>("StartTimeEdit"), QStringLiteral("2s"));
    EXPECT_EQ(starts.count(), 1);
}

TEST_F(SegmentBar, ClearTurnsEverythingOffAndResetTimesTakesTheWholeRange)
{
    EnterTime(Part<TTimeField>("StartTimeEdit"), QStringLiteral("000:00:03.000"));
    Bar->SetPosition(4000);
    EXPECT_EQ(Part<QLabel>("PositionTime")->text(), QStringLiteral("000:00:04.000"));

    // Clear disables the position bar and the markers, sets the position to 0 and shows zero in
    // both time fields, while StartTime still holds 3000.
    Bar->Clear();
    EXPECT_FALSE(Part<TTrackBar>("PositionBar")->isEnabled());
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_FALSE(Part<TMarkerImage>("StartMarker")->isEnabled());
    EXPECT_EQ(Part<TMarkerImage>("StartMarker")->x(), 129);
    for (const char* name : {"StartTimeEdit", "EndTimeEdit"})
        EXPECT_EQ(Part<TTimeField>(name)->text(), QStringLiteral("000:00:00.000")) << name;
    // The times stay until the caller resets them.
    EXPECT_EQ(Bar->StartTime(), 3000);
    Bar->ResetTimes();
    EXPECT_EQ(Bar->StartTime(), 0);
    // After ResetTimes the end is the position bar's maximum, not a stored length.
    EXPECT_EQ(Bar->EndTime(), Bar->PositionMaximum());
}

TEST_F(SegmentBar, AFileWithoutLengthTakesNoTypedTimeAndKeepsTheMarkersInTheView)
{
    Bar->Clear();
    Bar->ShowLength(0);
    // A zero length still gives a maximum of 1, so a typed 5 s end is refused, EndTime stays 1 and
    // the markers sit at 129 and 560, inside the bar.
    EXPECT_EQ(Bar->PositionMaximum(), 1);
    QSignalSpy refused(Bar, &TSegmentBar::TimeRefused);
    EnterTime(Part<TTimeField>("EndTimeEdit"), QStringLiteral("000:00:05.000"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(Bar->EndTime(), 1);
    EXPECT_EQ(Part<TMarkerImage>("StartMarker")->x(), 129);
    EXPECT_EQ(Part<TMarkerImage>("EndMarker")->x(), 560);
}
