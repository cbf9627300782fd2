#include "EditorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCloseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "AppFolder.h"
#include "PictureButton.h"
#include "FormShadow.h"

using Closing = EditorTest;

namespace {
// The settings a close writes once a fixture has been opened: the folder it lies in, too.
QByteArray SettingsAfterOpeningAFixture()
{
    return "[LANGUAGE]\nDefault=0\n[FOLDERS]\nOpen=" + QFileInfo(Fixture("cbr128_stereo_44k_tag.mp3")).absolutePath().toUtf8() +
           '\n';
}
}  // namespace

TEST_F(Closing, CloseButtonWritesTheSettingsFileKeepingOtherLines)
{
    const QString ini = Folder.filePath(QStringLiteral("Tessary.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LANGUAGE]\nDefault=3\n[Other]\nKey=value\n");
    }
    Parts().CloseButton->click();
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Editor->Engine(), nullptr);
    EXPECT_EQ(Editor->Shadow(), nullptr);
    EXPECT_EQ(ReadFile(ini), QByteArray("[LANGUAGE]\nDefault=0\n[Other]\nKey=value\n"));
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

TEST_F(Closing, DuringAPreviewEndsItAndStillWritesTheSettings)
{
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    Prompts->PlayStartAnswers = {0};
    Parts().PlayButton->click();
    ASSERT_TRUE(Editor->PreviewTimerActive());
    Editor->close();
    EXPECT_FALSE(Editor->PreviewTimerActive());
    EXPECT_EQ(ReadFile(Folder.filePath(QStringLiteral("Tessary.ini"))), SettingsAfterOpeningAFixture());
}

TEST_F(Closing, UnwritableSettingsAreReportedAndTheWindowStillCloses)
{
    const QString ini = Folder.filePath(QStringLiteral("Tessary.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));  // a folder where the file should be
    Editor->close();
    EXPECT_FALSE(Editor->isVisible());
    ASSERT_EQ(Prompts->Messages.size(), 1);
    // The path, then the system's reason on a line of its own.
    const QString before = QString::fromUtf8("不能写入设置文件：\r\n") + ini + QStringLiteral("\r\n");
    EXPECT_TRUE(Prompts->Messages[0].Text.startsWith(before)) << Prompts->Messages[0].Text.toStdString();
    EXPECT_GT(Prompts->Messages[0].Text.size(), before.size());
    EXPECT_EQ(Prompts->Messages[0].Caption, Editor->Messages().Ms_Error);
    EXPECT_EQ(Prompts->Messages[0].Icon, TEditorPrompts::TIcon::Error);
}

// A program in a folder it cannot write keeps its settings in the user's configuration
// folder and says nothing.
TEST_F(Closing, ReadOnlyProgramFolderKeepsTheSettingsInTheUsersFolderSilently)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Root writes wherever a mode forbids it, so it gets a folder of the kernel's instead.
    const bool root = geteuid() == 0;
    if (!root)
        QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    SetAppFolder(root ? QStringLiteral("/proc/self/") : Folder.path() + QLatin1Char('/'));
    Editor->close();
    QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(ReadFile(config.filePath(QStringLiteral("tessary/Tessary.ini"))), QByteArray("[LANGUAGE]\nDefault=0\n"));
    EXPECT_FALSE(QFile::exists(Folder.filePath(QStringLiteral("Tessary.ini"))));
}

TEST_F(Closing, ShadowFollowsShowAndHide)
{
    ASSERT_NE(Editor->Shadow(), nullptr);
    EXPECT_EQ(Editor->Shadow()->Form(), Editor.get());
    EXPECT_EQ(Editor->Shadow()->ShadowColor(), 10582346);
    EXPECT_TRUE(Editor->Shadow()->Shown());
    Editor->hide();
    EXPECT_FALSE(Editor->Shadow()->Shown());
    Editor->show();
    EXPECT_TRUE(Editor->Shadow()->Shown());
}

// A close that the window system delivers while the busy panel is being painted waits until
// the open or the save has finished, then closes the window as usual.
TEST_F(Closing, RequestedDuringAnOpenOrASaveWaitsForItsEnd)
{
    const QString ini = Folder.filePath(QStringLiteral("Tessary.ini"));
    const QString out = Folder.filePath(QStringLiteral("cut.mp3"));
    for (const bool saving : {false, true}) {
        auto* prompts = new TFakePrompts;
        Editor = std::make_unique<TEditorWindow>(std::unique_ptr<TEditorPrompts>(prompts));
        Editor->show();
        QFile::remove(ini);
        prompts->OpenAnswers = {Fixture("cbr128_stereo_44k_tag.mp3")};
        prompts->SaveAnswers = {out};
        if (saving)
            Parts().OpenButton->click();
        QCoreApplication::postEvent(Editor.get(), new QCloseEvent);
        (saving ? Parts().SaveButton : Parts().OpenButton)->click();
        EXPECT_TRUE(prompts->Messages.isEmpty()) << saving;
        EXPECT_TRUE(Parts().BusyPanel->isHidden()) << saving;
        if (saving) {
            EXPECT_TRUE(QFile::exists(out));
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(Editor->isVisible()) << saving;
        EXPECT_EQ(Editor->Engine(), nullptr) << saving;
        EXPECT_EQ(ReadFile(ini), SettingsAfterOpeningAFixture()) << saving;
        Editor->close();
    }
}
