// The window's long work (an open's analysis, a save) runs on a worker: the busy panel shows
// how far it has come, the window answers meanwhile, and Escape stops it leaving nothing.
#include "EditorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <future>

#include "BackgroundJob.h"
#include "BuiltInTexts.h"
#include "Mp3Cutter.h"
#include "PictureButton.h"
#include "TimeField.h"

namespace {

// Presses Escape in the window at the work's n-th report. The report waits until the
// window's own loop has run `meanwhile` and handled the key, so the stop lands on that
// step however fast the machine is, and whatever `meanwhile` sees happened while the work
// was under way.
void EscapeAtStep(TEditorWindow& window, int step, std::function<void()> meanwhile)
{
    auto count = std::make_shared<int>(0);
    window.Job()->SetStepWatch([&window, step, count, meanwhile](std::int64_t, std::int64_t) {
        if (++*count != step)
            return;
        std::promise<void> handled;
        QMetaObject::invokeMethod(
            &window,
            [&] {
                meanwhile();
                QTest::keyClick(&window, Qt::Key_Escape);
                handled.set_value();
            },
            Qt::QueuedConnection);
        handled.get_future().wait();
    });
}

class Background : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Editor->activateWindow();
        // Ten minutes at 128 kbit/s: about 9.6 MB, many blocks to read and write.
        Source = Folder.filePath(QStringLiteral("long.mp3"));
        ASSERT_TRUE(QFile::copy(TenMinuteFile(), Source));
    }
    QStringList FilesBeside() const
    {
        return QDir(Folder.path()).entryList({QStringLiteral("*.mp3"), QStringLiteral(".*")},
                                             QDir::Files | QDir::Hidden);
    }
    QString Source;
};

TEST_F(Background, EscapeDuringTheAnalysisLeavesNoFileLoadedAndTheWindowUsable)
{
    const TMessageTable m = BuiltInMessages();
    QString busyText;
    bool panelShown = false;
    QString typed;
    EscapeAtStep(*Editor, 3, [&] {
        const TEditorParts e = Parts();
        busyText = e.BusyText->text();
        panelShown = e.BusyPanel->isVisible();
        // The window takes input while the work goes on.
        e.ArtistEdit->setEnabled(true);
        e.ArtistEdit->setFocus();
        QTest::keyClicks(e.ArtistEdit, QStringLiteral("ab"));
        typed = e.ArtistEdit->text();
        e.ArtistEdit->clear();
        e.ArtistEdit->setEnabled(false);
    });
    Open(Source);
    const TEditorParts e = Parts();
    EXPECT_TRUE(panelShown);
    // The panel shows the share read so far after its text.
    EXPECT_TRUE(busyText.startsWith(m.Ms_Opening + QLatin1Char(' '))) << busyText.toStdString();
    EXPECT_TRUE(busyText.endsWith(QLatin1Char('%'))) << busyText.toStdString();
    EXPECT_EQ(typed, QStringLiteral("ab"));

    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(e.BusyPanel->isHidden());
    EXPECT_EQ(e.StatusLine->text(), m.Ms_OpenCancelled.arg(Source));
    EXPECT_FALSE(Editor->Engine()->Analysis().Valid);
    EXPECT_FALSE(e.SaveButton->isEnabled());
    EXPECT_FALSE(e.PlayButton->isEnabled());
    EXPECT_TRUE(e.LoadedIcon->isHidden());
    EXPECT_EQ(e.EndTimeEdit->text(), QStringLiteral("000:00:00.000"));

    // The next open runs to its end.
    Editor->Job()->SetStepWatch({});
    Open(Source);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(e.SaveButton->isEnabled());
    EXPECT_EQ(e.Segment->EndTime(), Editor->Engine()->Analysis().DurationMs);
    EXPECT_GE(e.Segment->EndTime(), 600000);
}

TEST_F(Background, EscapeDuringASaveLeavesNoFileAndTheWindowAsItWas)
{
    const TMessageTable m = BuiltInMessages();
    Open(Source);
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const TEditorParts e = Parts();
    EnterTime(e.StartTimeEdit, QStringLiteral("000:01:00.000"));
    const TMilliseconds end = e.Segment->EndTime();
    const QStringList before = FilesBeside();

    QString busyText;
    bool saveShownWhileBusy = false;
    EscapeAtStep(*Editor, 4, [&] {
        busyText = e.BusyText->text();
        saveShownWhileBusy = e.BusyPanel->isVisible();
    });
    const QString out = Folder.filePath(QStringLiteral("part.mp3"));
    Prompts->SaveAnswers = {out};
    e.SaveButton->click();
    EXPECT_TRUE(saveShownWhileBusy);
    EXPECT_TRUE(busyText.startsWith(m.Ms_Waiting + QLatin1Char(' '))) << busyText.toStdString();
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(e.BusyPanel->isHidden());
    EXPECT_EQ(e.StatusLine->text(), m.Ms_SaveCancelled);
    // Nothing written, under its name or any other.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(FilesBeside(), before);
    EXPECT_EQ(e.Segment->StartTime(), 60000);
    EXPECT_EQ(e.Segment->EndTime(), end);
    EXPECT_TRUE(e.SaveButton->isEnabled());
    EXPECT_TRUE(e.PlayButton->isEnabled());

    // The same save without Escape writes the file.
    Editor->Job()->SetStepWatch({});
    Prompts->SaveAnswers = {out};
    e.SaveButton->click();
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_GT(QFileInfo(out).size(), 8'000'000);
}

} // namespace
