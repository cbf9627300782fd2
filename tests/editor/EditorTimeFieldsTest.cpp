/*
 * Drives the start and end time fields of a window opened on the ten-minute file. Typed text
 * reaches the segment only on Enter or when focus leaves the field, and refused texts are put back
 * with a reason in the status line. Each check reads the result three ways: the segment's times,
 * the field's text rewritten in full form, and the start marker's x from StartLeftFor.
 */
#include "PictureButton.h"
#include "EditorTestSupport.h"

#include <QLabel>
#include <QTest>

#include "MarkerImage.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TimelineTexts.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
// Turns the std::string form of a time into a QString, so it compares directly with a field's text
// or a refusal message.
QString TimeText(std::int64_t ms) { return QString::fromStdString(MsToTimeText(ms)); }


class TimeFields : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(TenMinuteFile());
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Length = Editor->Engine()->Analysis().DurationMs;
        // These bounds keep every case valid: "599" seconds (599000 ms) must fit inside the file,
        // while "61500" seconds and "9:59:59.999" must lie past its end.
        ASSERT_GT(Length, 599000);
        ASSERT_LT(Length, 700000);
    }
    int StartLeftFor(std::int64_t t) const
    {
        // Maps a time linearly onto the marker's left edge: t = 0 gives 129, t = Length gives 129
        // + 431 = 560, and t = Length / 2 gives 129 + llround(215.5) = 345, since llround rounds
        // halves away from zero.
        return 137 - 8 + static_cast<int>(std::llround(431.0 * double(t) / double(Length)));
    }
    std::int64_t Length = 0;
};
}

TEST_F(TimeFields, DigitsTypedOneByOneChangeNothingUntilEnter)
{
    const TEditorParts e = Parts();
    e.StartTimeEdit->setFocus();
    e.StartTimeEdit->selectAll();
    // Keys go in one at a time, so a half-typed text such as "000:0" must leave both the segment
    // and the marker at 0.
    for (const QChar c : QStringLiteral("000:05:50.000")) {
        QTest::keyClick(e.StartTimeEdit, c.toLatin1());
        ASSERT_EQ(e.Segment->StartTime(), 0) << "after " << c.toLatin1();
        ASSERT_EQ(e.StartMarker->x(), StartLeftFor(0));
    }
    QTest::keyClick(e.StartTimeEdit, Qt::Key_Return);
    // 5 × 60000 + 50 × 1000 = 350000 ms.
    EXPECT_EQ(e.Segment->StartTime(), 350000);
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:05:50.000"));
    EXPECT_EQ(e.StartMarker->x(), StartLeftFor(350000));
}

// The command line's forms, but a bare whole number is seconds here.
TEST_F(TimeFields, TimesAreReadAsPeopleTypeThem)
{
    const TEditorParts e = Parts();
    const struct {
        const char* Typed;
        TMilliseconds Ms;
    } cases[] = {
        {"1:44", 104000}, {"61", 61000}, {"000:01:01.500", 61500}, {"1:01.5", 61500},
        {" 0:01:01 ", 61000}, {"0", 0}, {"0:09:59.9", 599900}, {"10.5", 10500}, {"10.5s", 10500},
        {"250ms", 250}, {"90s", 90000}, {"1m30s", 90000}, {"5m", 300000}, {"599", 599000},
    };
    // Each case overwrites the last start while the end stays at the length, so the cases may come
    // in any order; "1m30s", for example, is 60000 + 30000 = 90000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EnterTime(e.StartTimeEdit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(e.Segment->StartTime(), c.Ms);
        EXPECT_EQ(e.StartTimeEdit->text(), TimeText(c.Ms));
        EXPECT_EQ(e.StartMarker->x(), StartLeftFor(c.Ms));
    }
}

TEST_F(TimeFields, ATextThatCannotStandIsPutBackWithTheReasonInTheStatusLine)
{
    const TEditorParts e = Parts();
    EnterTime(e.EndTimeEdit, QStringLiteral("4:00"));
    // Start 60000 and end 240000 give every refusal below a fixed pair to be checked against.
    EnterTime(e.StartTimeEdit, QStringLiteral("1:00"));
    const TTimelineTexts texts = BuiltInTimelineTexts();
    const struct {
        const char* What;
        TTimeField* Field;
        const char* Typed;
        QString Reason;
    } cases[] = {
        {"not a time", e.StartTimeEdit, "abc", texts.UnreadableTime.arg(QStringLiteral("abc"))},
        {"minutes past 59", e.StartTimeEdit, "1:75:00", texts.UnreadableTime.arg(QStringLiteral("1:75:00"))},
        {"negative", e.EndTimeEdit, "-5", texts.UnreadableTime.arg(QStringLiteral("-5"))},
        {"start after the end", e.StartTimeEdit, "4:00.001", texts.StartAfterEnd.arg(TimeText(240000))},
        {"end before the start", e.EndTimeEdit, "59.999", texts.EndBeforeStart.arg(TimeText(60000))},
        {"seconds past the length", e.EndTimeEdit, "61500", texts.PastTheLength.arg(TimeText(Length))},
        {"end past the length", e.EndTimeEdit, "9:59:59.999", texts.PastTheLength.arg(TimeText(Length))},
        {"past the largest time", e.EndTimeEdit, "999:59:59.999", texts.UnreadableTime.arg(QStringLiteral("999:59:59.999"))},
    };
    // "4:00.001" is 240001, one past the end, and "59.999" is 59999, one short of the start;
    // "61500" is read as seconds, so it lies far past the length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A refusal must put back the text the field held before, so that text is read before
        // typing.
        const QString before = c.Field->text();
        EnterTime(c.Field, QString::fromLatin1(c.Typed));
        EXPECT_EQ(e.Segment->StartTime(), 60000);
        EXPECT_EQ(e.Segment->EndTime(), 240000);
        EXPECT_EQ(c.Field->text(), before);
        EXPECT_EQ(e.StatusLine->text(), c.Reason);
    }
    // The bounds themselves stand, and a time taken clears what the last refusal said.
    EnterTime(e.StartTimeEdit, QStringLiteral("4:00"));
    // A start equal to the end is accepted, so only a start after the end is refused.
    EXPECT_EQ(e.Segment->StartTime(), 240000);
    EXPECT_EQ(e.StatusLine->text(), QString());
    EnterTime(e.EndTimeEdit, TimeText(Length));
    EXPECT_EQ(e.Segment->EndTime(), Length);
}

TEST_F(TimeFields, LeavingTheFieldTakesItsText)
{
    const TEditorParts e = Parts();
    // The window is made active so that setFocus can move the focus; where the platform still does
    // not move it, the test is skipped.
    Editor->activateWindow();
    e.StartTimeEdit->setFocus();
    e.StartTimeEdit->selectAll();
    QTest::keyClicks(e.StartTimeEdit, QStringLiteral("2:30"));
    EXPECT_EQ(e.Segment->StartTime(), 0);
    e.EndTimeEdit->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != e.EndTimeEdit)
        GTEST_SKIP() << "the platform did not move the focus";
    // The focus leaving the field is enough to take "2:30" as 150000 ms, with no Enter pressed.
    EXPECT_EQ(e.Segment->StartTime(), 150000);
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:02:30.000"));
}

TEST_F(TimeFields, TrackBarShowsItsPositionAsTime)
{
    const TEditorParts e = Parts();
    // The bar's value is in milliseconds, so 3723 reads as 3 s 723 ms.
    e.PositionBar->setValue(3723);
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("000:00:03.723"));
    // Typing times does not move the thumb.
    e.StartTimeEdit->setText(QStringLiteral("000:01:00.000"));
    EXPECT_EQ(e.PositionBar->value(), 3723);
    // Keys move it too.
    e.PositionBar->setFocus();
    // One Right key moves the bar one step, from 3723 to 3724 ms.
    QTest::keyClick(e.PositionBar, Qt::Key_Right);
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("000:00:03.724"));
}
