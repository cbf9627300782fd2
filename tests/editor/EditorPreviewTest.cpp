#include "EditorTestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "MarkerImage.h"
#include "PictureButton.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
class Preview : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(Fixture("cbr128_stereo_44k_tag.mp3"));
        ASSERT_TRUE(Prompts->Messages.isEmpty());
    }
    void Play(int choice)
    {
        Prompts->PlayStartAnswers = {choice};
        Parts().PlayButton->click();
    }
    bool Previewing() const
    {
        const TEditorParts e = Parts();
        return !e.PlayButton->isEnabled() && e.StopButton->isEnabled() && !e.SaveButton->isEnabled()
            && !e.PositionBar->isEnabled() && Editor->PreviewTimerActive();
    }
    bool Loaded() const
    {
        const TEditorParts e = Parts();
        return e.PlayButton->isEnabled() && !e.StopButton->isEnabled() && e.SaveButton->isEnabled()
            && e.PositionBar->isEnabled() && !Editor->PreviewTimerActive();
    }
};
}

// The waits below only bound a failure: however late the timer's ticks come on a busy
// machine, the thumb keeps to the order and the bounds asserted here.
constexpr int Deadline = 60000;

TEST_F(Preview, FromTheStartMarkerMovesTheThumbOnUntilStopped)
{
    // Ten minutes: the preview cannot end by itself while the test looks on.
    Open(TenMinuteFile());
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const TEditorParts e = Parts();
    EnterTime(e.StartTimeEdit, QStringLiteral("000:00:00.400"));
    QElapsedTimer clock;
    clock.start();
    Play(0);
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), 400);
    EXPECT_EQ(e.PositionTime->text(), QString::fromStdString(MsToTimeText(400)));
    // The markers and the open button stay usable.
    EXPECT_TRUE(e.StartMarker->isEnabled());
    EXPECT_TRUE(e.OpenButton->isEnabled());

    // The thumb moves on, never back, never past the end, and never ahead of the time since
    // Play (the dummy sound device gains at most 1 % on the clock).
    int previous = 400;
    const bool moved = QTest::qWaitFor(
        [&] {
            const int value = e.PositionBar->value();
            EXPECT_GE(value, previous);
            EXPECT_LE(value, e.PositionBar->maximum());
            EXPECT_LE(value, 400 + clock.elapsed() * 102 / 100 + 5);
            EXPECT_EQ(e.PositionTime->text(), QString::fromStdString(MsToTimeText(value)));
            EXPECT_TRUE(Previewing());
            previous = value;
            return value > 400;
        },
        Deadline);
    ASSERT_TRUE(moved);

    // Stopping keeps the thumb where the last tick put it.
    const int afterTick = e.PositionBar->value();
    e.StopButton->click();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(Editor->Engine()->IsStopped());
    EXPECT_EQ(e.PositionBar->value(), afterTick);
}

TEST_F(Preview, ReachingTheEndSwitchesBackAndSaysSo)
{
    const TEditorParts e = Parts();
    const int from = e.PositionBar->maximum() - 600;
    e.PositionBar->setValue(from);
    Play(2);
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), from);
    const QString ended = Editor->Messages().Ms_PreviewEnded;
    // The thumb stays between where the preview began and the end; the end is told only
    // once the window has switched back.
    const bool switchedBack = QTest::qWaitFor(
        [&] {
            const int value = e.PositionBar->value();
            EXPECT_GE(value, from);
            EXPECT_LE(value, e.PositionBar->maximum());
            const bool loaded = Loaded();
            if (!loaded) {
                EXPECT_NE(e.StatusLine->accessibleName(), ended);
            }
            return loaded;
        },
        Deadline);
    ASSERT_TRUE(switchedBack);
    EXPECT_TRUE(Editor->Engine()->IsStopped());
    EXPECT_EQ(e.StatusLine->accessibleName(), ended);
}

TEST_F(Preview, StartPointsAtTheEndDoNothing)
{
    const TEditorParts e = Parts();
    // Right after an open the end marker stands at the file's end.
    Play(1);
    EXPECT_TRUE(Loaded());
    // The thumb at its maximum.
    e.PositionBar->setValue(e.PositionBar->maximum());
    Play(2);
    EXPECT_TRUE(Loaded());
    // A cancelled choice.
    Play(-1);
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(Editor->Engine()->IsStopped());

    // Once the end marker has moved left it is a start point.
    EnterTime(e.EndTimeEdit, QStringLiteral("000:00:02.000"));
    Play(1);
    EXPECT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), 2000);
    e.StopButton->click();
}

TEST_F(Preview, OpeningDuringAPreviewStopsItAndItsTimer)
{
    const TEditorParts e = Parts();
    Play(0);
    ASSERT_TRUE(Previewing());
    // The thumb already stood at the start marker's 0: no change, so the open's text stays.
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("00:00:00.000"));
    Open(Fixture("wav_renamed.mp3"));
    EXPECT_FALSE(Editor->PreviewTimerActive());
    EXPECT_TRUE(Editor->Engine()->IsStopped());
    // No stale tick brings the preview buttons back for a file that is not loaded (a slow
    // machine may see fewer ticks here, never a false failure).
    QTest::qWait(1200);
    EXPECT_FALSE(e.PlayButton->isEnabled());
    EXPECT_FALSE(e.SaveButton->isEnabled());
}
