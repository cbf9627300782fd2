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
        Length = Editor->Mp3()->Analysis().DurationMs;
        ASSERT_GT(Length, 599000);
        ASSERT_LT(Length, 700000);
    }
    int StartLeftFor(std::int64_t t) const
    {
        return 129 + static_cast<int>(std::nearbyint(424.0 * double(t) / double(Length)));
    }
    std::int64_t Length = 0;
};
}

TEST_F(TimeFields, TypedStartTimeMovesTheMarkerAndKeepsTheCaret)
{
    TFrmMP3Editor& e = *Editor;
    TypeAt(e.RzMaskEdit1, 5, QStringLiteral("2"));  // units of minutes
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:02:00.000"));
    EXPECT_EQ(e.StartTime(), 120000);
    EXPECT_EQ(e.ImageStart->x(), StartLeftFor(120000));
    EXPECT_EQ(e.EndDrag().MinLeft, e.ImageStart->x() + 7);
    EXPECT_EQ(e.RzMaskEdit1->cursorPosition(), 7);
}

TEST_F(TimeFields, TensDigitsAboveFiveBecomeFive)
{
    TFrmMP3Editor& e = *Editor;
    TypeAt(e.RzMaskEdit1, TensOfSeconds, QStringLiteral("8"));
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:00:50.000"));
    EXPECT_EQ(e.StartTime(), 50000);
    // The caret stays where typing left it, not at the end of the rewritten text.
    EXPECT_EQ(e.RzMaskEdit1->cursorPosition(), UnitsOfSeconds);

    // Pasted text is cleaned the same way.
    e.RzMaskEdit1->setText(QStringLiteral("000:07:80.000"));
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:07:50.000"));
    EXPECT_EQ(e.StartTime(), 470000);
    EXPECT_EQ(e.ImageStart->x(), StartLeftFor(470000));
}

TEST_F(TimeFields, TypedTimesAreClampedToTheirBounds)
{
    TFrmMP3Editor& e = *Editor;
    struct Case {
        const char* what;
        TTimeField* field;
        QString text;
        std::function<std::int64_t()> expected;
    };
    const Case cases[] = {
        {"end beyond the length", e.RzMaskEdit2, QStringLiteral("999:59:59.999"), [&] { return Length; }},
        {"end to four minutes", e.RzMaskEdit2, QStringLiteral("000:04:00.000"), [] { return 240000; }},
        {"start beyond the end", e.RzMaskEdit1, QStringLiteral("000:09:00.000"), [] { return 240000; }},
        {"start to one minute", e.RzMaskEdit1, QStringLiteral("000:01:00.000"), [] { return 60000; }},
        {"end below the start", e.RzMaskEdit2, QStringLiteral("000:00:30.000"), [] { return 60000; }},
    };
    for (const Case& c : cases) {
        c.field->setText(c.text);
        const std::int64_t t = c.field == e.RzMaskEdit1 ? e.StartTime() : e.EndTime();
        EXPECT_EQ(t, c.expected()) << c.what;
        EXPECT_EQ(c.field->text(), TimeText(c.expected())) << c.what;
    }
    // The end marker sits where its time says.
    EXPECT_EQ(e.ImageEnd->x(), 135 + static_cast<int>(std::nearbyint(425.0 * 60000 / double(Length))));
}

TEST_F(TimeFields, ClampedTypingKeepsTheCaretWhereItWas)
{
    TFrmMP3Editor& e = *Editor;
    e.RzMaskEdit2->setText(QStringLiteral("000:04:00.000"));
    TypeAt(e.RzMaskEdit1, TensOfMinutes, QStringLiteral("5"));
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:04:00.000"));
    EXPECT_EQ(e.StartTime(), 240000);
    EXPECT_EQ(e.RzMaskEdit1->cursorPosition(), TensOfMinutes + 1);
}

TEST_F(TimeFields, DeletedDigitTurnsIntoZeroAtOnce)
{
    TFrmMP3Editor& e = *Editor;
    e.RzMaskEdit1->setText(QStringLiteral("000:03:25.500"));
    ASSERT_EQ(e.StartTime(), 205500);
    e.RzMaskEdit1->setFocus();
    e.RzMaskEdit1->setCursorPosition(5);
    QTest::keyClick(e.RzMaskEdit1, Qt::Key_Delete);
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:00:25.500"));
    EXPECT_EQ(e.StartTime(), 25500);
    e.RzMaskEdit1->setCursorPosition(13);
    QTest::keyClick(e.RzMaskEdit1, Qt::Key_Backspace);
    EXPECT_EQ(e.RzMaskEdit1->text(), QStringLiteral("000:00:25.500"));
    EXPECT_EQ(e.RzMaskEdit1->FieldText(), QStringLiteral("000:00:25.500"));
}

TEST_F(TimeFields, TrackBarShowsItsPositionAsTime)
{
    TFrmMP3Editor& e = *Editor;
    e.TrackBarPos->setValue(3723);
    EXPECT_EQ(e.Label1->text(), QStringLiteral("000:00:03.723"));
    // Typing times does not move the thumb.
    e.RzMaskEdit1->setText(QStringLiteral("000:01:00.000"));
    EXPECT_EQ(e.TrackBarPos->value(), 3723);
    // Keys move it too.
    e.TrackBarPos->setFocus();
    QTest::keyClick(e.TrackBarPos, Qt::Key_Right);
    EXPECT_EQ(e.Label1->text(), QStringLiteral("000:00:03.724"));
}
