#include "PictureButton.h"
#include "EditorTestSupport.h"

#include <QLabel>
#include <QTest>

#include "MarkerImage.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
QString TimeText(std::int64_t ms) { return QString::fromStdString(MsToTimeText(ms)); }

// Caret positions in "HHH:MM:SS.mmm".
constexpr int TensOfMinutes = 4;
constexpr int TensOfSeconds = 7;
constexpr int UnitsOfSeconds = 8;

class TimeFields : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(TenMinuteFile());
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Length = Editor->Engine()->Analysis().DurationMs;
        ASSERT_GT(Length, 599000);
        ASSERT_LT(Length, 700000);
    }
    int StartLeftFor(std::int64_t t) const
    {
        return 137 - 8 + static_cast<int>(std::llround(431.0 * double(t) / double(Length)));
    }
    std::int64_t Length = 0;
};
}

TEST_F(TimeFields, TypedStartTimeMovesTheMarkerAndKeepsTheCaret)
{
    const TEditorParts e = Parts();
    TypeAt(e.StartTimeEdit, 5, QStringLiteral("2"));  // units of minutes
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:02:00.000"));
    EXPECT_EQ(e.Segment->StartTime(), 120000);
    EXPECT_EQ(e.StartMarker->x(), StartLeftFor(120000));
    EXPECT_EQ(e.StartTimeEdit->cursorPosition(), 7);
}

TEST_F(TimeFields, TensDigitsAboveFiveBecomeFive)
{
    const TEditorParts e = Parts();
    TypeAt(e.StartTimeEdit, TensOfSeconds, QStringLiteral("8"));
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:00:50.000"));
    EXPECT_EQ(e.Segment->StartTime(), 50000);
    // The caret stays where typing left it, not at the end of the rewritten text.
    EXPECT_EQ(e.StartTimeEdit->cursorPosition(), UnitsOfSeconds);

    // Pasted text is cleaned the same way.
    e.StartTimeEdit->setText(QStringLiteral("000:07:80.000"));
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:07:50.000"));
    EXPECT_EQ(e.Segment->StartTime(), 470000);
    EXPECT_EQ(e.StartMarker->x(), StartLeftFor(470000));
}

TEST_F(TimeFields, TypedTimesAreClampedToTheirBounds)
{
    const TEditorParts e = Parts();
    struct Case {
        const char* what;
        TTimeField* field;
        QString text;
        std::function<std::int64_t()> expected;
    };
    const Case cases[] = {
        {"end beyond the length", e.EndTimeEdit, QStringLiteral("999:59:59.999"), [&] { return Length; }},
        {"end to four minutes", e.EndTimeEdit, QStringLiteral("000:04:00.000"), [] { return 240000; }},
        {"start beyond the end", e.StartTimeEdit, QStringLiteral("000:09:00.000"), [] { return 240000; }},
        {"start to one minute", e.StartTimeEdit, QStringLiteral("000:01:00.000"), [] { return 60000; }},
        {"end below the start", e.EndTimeEdit, QStringLiteral("000:00:30.000"), [] { return 60000; }},
    };
    for (const Case& c : cases) {
        c.field->setText(c.text);
        const std::int64_t t = c.field == e.StartTimeEdit ? e.Segment->StartTime() : e.Segment->EndTime();
        EXPECT_EQ(t, c.expected()) << c.what;
        EXPECT_EQ(c.field->text(), TimeText(c.expected())) << c.what;
    }
    // The end marker sits where its time says.
    EXPECT_EQ(e.EndMarker->x(), StartLeftFor(60000));
}

TEST_F(TimeFields, ClampedTypingKeepsTheCaretWhereItWas)
{
    const TEditorParts e = Parts();
    e.EndTimeEdit->setText(QStringLiteral("000:04:00.000"));
    TypeAt(e.StartTimeEdit, TensOfMinutes, QStringLiteral("5"));
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:04:00.000"));
    EXPECT_EQ(e.Segment->StartTime(), 240000);
    EXPECT_EQ(e.StartTimeEdit->cursorPosition(), TensOfMinutes + 1);
}

TEST_F(TimeFields, DeletedDigitTurnsIntoZeroAtOnce)
{
    const TEditorParts e = Parts();
    e.StartTimeEdit->setText(QStringLiteral("000:03:25.500"));
    ASSERT_EQ(e.Segment->StartTime(), 205500);
    e.StartTimeEdit->setFocus();
    e.StartTimeEdit->setCursorPosition(5);
    QTest::keyClick(e.StartTimeEdit, Qt::Key_Delete);
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:00:25.500"));
    EXPECT_EQ(e.Segment->StartTime(), 25500);
    e.StartTimeEdit->setCursorPosition(13);
    QTest::keyClick(e.StartTimeEdit, Qt::Key_Backspace);
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:00:25.500"));
    EXPECT_EQ(e.StartTimeEdit->FieldText(), QStringLiteral("000:00:25.500"));
}

TEST_F(TimeFields, TrackBarShowsItsPositionAsTime)
{
    const TEditorParts e = Parts();
    e.PositionBar->setValue(3723);
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("000:00:03.723"));
    // Typing times does not move the thumb.
    e.StartTimeEdit->setText(QStringLiteral("000:01:00.000"));
    EXPECT_EQ(e.PositionBar->value(), 3723);
    // Keys move it too.
    e.PositionBar->setFocus();
    QTest::keyClick(e.PositionBar, Qt::Key_Right);
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("000:00:03.724"));
}
