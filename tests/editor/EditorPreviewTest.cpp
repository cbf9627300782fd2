#include "EditorTestSupport.h"

#include <QDeadlineTimer>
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

TEST_F(Preview, FromTheStartMarkerMovesTheThumbEachSecondUntilStopped)
{
    const TEditorParts e = Parts();
    e.StartTimeEdit->setText(QStringLiteral("000:00:00.400"));
    Play(0);
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), 400);
    EXPECT_EQ(e.PositionTime->text(), QStringLiteral("000:00:00.400"));
    // The markers and the open button stay usable.
    EXPECT_TRUE(e.StartMarker->isEnabled());
    EXPECT_TRUE(e.OpenButton->isEnabled());

    QTest::qWait(1300);
    const int afterTick = e.PositionBar->value();
    EXPECT_GT(afterTick, 900);
    EXPECT_LT(afterTick, 2600);
    EXPECT_EQ(e.PositionTime->text(), QString::fromStdString(MsToTimeText(afterTick)));

    e.StopButton->click();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(Editor->Engine()->IsStopped());
    EXPECT_EQ(e.PositionBar->value(), afterTick);
}

TEST_F(Preview, ReachingTheEndSwitchesBackWithinASecond)
{
    const TEditorParts e = Parts();
    e.PositionBar->setValue(e.PositionBar->maximum() - 600);
    Play(2);
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), e.PositionBar->maximum() - 600);
    QDeadlineTimer deadline(600 + 1000 + 1400);
    while (!Loaded() && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_TRUE(Loaded());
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
    e.EndTimeEdit->setText(QStringLiteral("000:00:02.000"));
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
    // No stale tick brings the preview buttons back for a file that is not loaded.
    QTest::qWait(1200);
    EXPECT_FALSE(e.PlayButton->isEnabled());
    EXPECT_FALSE(e.SaveButton->isEnabled());
}
