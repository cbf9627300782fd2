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
        Editor->BtnPlayStart->click();
    }
    bool Previewing() const
    {
        const TFrmMP3Editor& e = *Editor;
        return !e.BtnPlayStart->isEnabled() && e.BtnStop->isEnabled() && !e.BtnSaveMp3->isEnabled()
            && !e.TrackBarPos->isEnabled() && e.PreviewTimerActive();
    }
    bool Loaded() const
    {
        const TFrmMP3Editor& e = *Editor;
        return e.BtnPlayStart->isEnabled() && !e.BtnStop->isEnabled() && e.BtnSaveMp3->isEnabled()
            && e.TrackBarPos->isEnabled() && !e.PreviewTimerActive();
    }
};
}

TEST_F(Preview, FromTheStartMarkerMovesTheThumbEachSecondUntilStopped)
{
    TFrmMP3Editor& e = *Editor;
    e.RzMaskEdit1->setText(QStringLiteral("000:00:00.400"));
    Play(0);
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.TrackBarPos->value(), 400);
    EXPECT_EQ(e.Label1->text(), QStringLiteral("000:00:00.400"));
    // The markers and the open button stay usable.
    EXPECT_TRUE(e.ImageStart->isEnabled());
    EXPECT_TRUE(e.BtnOpenMp3->isEnabled());

    QTest::qWait(1300);
    const int afterTick = e.TrackBarPos->value();
    EXPECT_GT(afterTick, 900);
    EXPECT_LT(afterTick, 2600);
    EXPECT_EQ(e.Label1->text(), QString::fromStdString(MsToTimeText(afterTick)));

    e.BtnStop->click();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(e.Mp3()->IsStopped());
    EXPECT_EQ(e.TrackBarPos->value(), afterTick);
}

TEST_F(Preview, ReachingTheEndSwitchesBackWithinASecond)
{
    TFrmMP3Editor& e = *Editor;
    e.TrackBarPos->setValue(e.TrackBarPos->maximum() - 600);
    Play(2);
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.TrackBarPos->value(), e.TrackBarPos->maximum() - 600);
    QDeadlineTimer deadline(600 + 1000 + 1400);
    while (!Loaded() && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_TRUE(Loaded());
}

TEST_F(Preview, StartPointsAtTheEndDoNothing)
{
    TFrmMP3Editor& e = *Editor;
    // Right after an open the end marker stands at the file's end.
    Play(1);
    EXPECT_TRUE(Loaded());
    // The thumb at its maximum.
    e.TrackBarPos->setValue(e.TrackBarPos->maximum());
    Play(2);
    EXPECT_TRUE(Loaded());
    // A cancelled choice.
    Play(-1);
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(e.Mp3()->IsStopped());

    // Once the end marker has moved left it is a start point.
    e.RzMaskEdit2->setText(QStringLiteral("000:00:02.000"));
    Play(1);
    EXPECT_TRUE(Previewing());
    EXPECT_EQ(e.TrackBarPos->value(), 2000);
    e.BtnStop->click();
}

TEST_F(Preview, OpeningDuringAPreviewStopsItAndItsTimer)
{
    TFrmMP3Editor& e = *Editor;
    Play(0);
    ASSERT_TRUE(Previewing());
    // The thumb already stood at the start marker's 0: no change, so the open's text stays.
    EXPECT_EQ(e.Label1->text(), QStringLiteral("00:00:00.000"));
    Open(Fixture("wav_renamed.mp3"));
    EXPECT_FALSE(e.PreviewTimerActive());
    EXPECT_TRUE(e.Mp3()->IsStopped());
    // No stale tick brings the preview buttons back for a file that is not loaded.
    QTest::qWait(1200);
    EXPECT_FALSE(e.BtnPlayStart->isEnabled());
    EXPECT_FALSE(e.BtnSaveMp3->isEnabled());
}
