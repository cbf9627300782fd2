// The same split and the same join asked for in the window and on the command line give
// the same bytes: both are planned by the one plan of pieces.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <sstream>

#include "CliMain.h"
#include "SegmentPage.h"
#include "SidePageControl.h"
#include "TrackBar.h"

namespace {

// Each test starts with the copy opened, no message shown, and the file pages at index 2.
class SamePieces : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Source = Folder.filePath(QStringLiteral("song.mp3"));
        ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), Source));
        Open(Source);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Parts().FilePages->SetCurrentIndex(2);
    }
    // Null when either the segment page or a button of that name is missing.
    QPushButton* Button(const char* name) const
    {
        auto* page = Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"));
        return page ? page->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
    // mkpath also succeeds for a folder that already exists, so a name may be reused.
    QString MadeFolder(const char* name) const
    {
        const QString path = Folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // The tool's exit status, with its error text on failure.
    static int Tool(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        const int exit = RunCli(args, out, err);
        EXPECT_EQ(exit, 0) << err.str();
        return exit;
    }
    // Every file of a folder by name, with its bytes.
    static std::map<QString, QByteArray> Files(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            files[name] = ReadFile(QDir(folder).filePath(name));
        return files;
    }
    QString Source;
};

// The fields the window passes as it shows the fixture's ID3v1 tag, but for those the
// sheet or the numbering of the pieces gives.
const std::vector<std::string> ShownBesideTheSheet{"--year", "2026", "--comment", "a comment", "--genre", "Other"};
// Join takes every field as the window shows it, since no sheet supplies title, artist, album or
// track.
const std::vector<std::string> Shown{"--title", "Tone Title", "--artist", "Tessary Test", "--album", "Fixtures",
                                     "--year", "2026", "--comment", "a comment", "--track", "7",
                                     "--genre", "Other"};

} // namespace

TEST_F(SamePieces, ACueSheetSplitInTheWindowAndByTheTool)
{
    const QString sheet = Folder.filePath(QStringLiteral("song.cue"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Cue times are minutes:seconds:frames at 75 frames a second, so the tracks start at 0 s, 1 s
    // and 2 s plus 18/75 s, that is 2240 ms.
    file.write("PERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"song.mp3\" MP3\n"
               "  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    PERFORMER \"Guest\"\n    INDEX 01 00:01:00\n"
               "  TRACK 03 AUDIO\n    TITLE \"Three\"\n    INDEX 01 00:02:18\n");
    file.close();
    // The fake prompt answers the sheet dialog with this file.
    Prompts->SheetAnswers = {sheet};
    Button("ReadSheetButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const QString window = MadeFolder("window");
    Prompts->FolderAnswers = {window};
    Button("SaveAllButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.front().Text.toStdString();

    const QString tool = MadeFolder("tool");
    std::vector<std::string> args{"split", Source.toStdString(), "--cue", sheet.toStdString(), "--output-dir",
                                  tool.toStdString()};
    // Only year, comment and genre are passed: the sheet and the numbering give the title, artist,
    // album and track.
    args.insert(args.end(), ShownBesideTheSheet.begin(), ShownBesideTheSheet.end());
    ASSERT_EQ(Tool(args), 0);

    // Every track titled: both name the pieces by number and title.
    const std::map<QString, QByteArray> fromWindow = Files(window), fromTool = Files(tool);
    ASSERT_EQ(fromWindow.size(), 3u);
    // The first piece's name, number then the sheet's title, shows both sides name the pieces from
    // the sheet.
    EXPECT_EQ(fromWindow.begin()->first, QStringLiteral("01 One.mp3"));
    for (const auto& [name, bytes] : fromWindow) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(fromTool.count(name), 1u);
        EXPECT_TRUE(bytes == fromTool.at(name)) << "window " << bytes.size() << " bytes, tool "
                                                 << fromTool.at(name).size();
    }
}

TEST_F(SamePieces, SegmentsKeptOrASelectionRemovedJoinAsTheToolJoins)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<TMilliseconds, TMilliseconds>> Added; // segments added
        std::optional<std::pair<TMilliseconds, TMilliseconds>> Removed; // the selection removed (X)
        std::vector<std::string> Ranges;
    };
    const TCase cases[] = {
        {"kept", {{500, 1000}, {1500, 2500}}, std::nullopt, {"--keep", "500-1000,1500-2500"}},
        {"removed", {}, std::make_pair(TMilliseconds{700}, TMilliseconds{1900}), {"--remove", "700-1900"}},
    };
    // Numbers the output files so each case writes new ones.
    int round = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"))->SetList({}); // a fresh list
        for (const auto& [start, end] : c.Added) {
            Parts().Segment->SetSelection(start, end);
            // Each pair is selected and then added, as a user would.
            Button("AddSegmentButton")->click();
        }
        if (c.Removed) {
            Parts().Segment->SetSelection(c.Removed->first, c.Removed->second);
            // The key goes to the focused widget, so the position bar is focused first for X to
            // remove the selection.
            Parts().PositionBar->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        }
        const QString window = Folder.filePath(QStringLiteral("window%1.mp3").arg(round));
        const QString tool = Folder.filePath(QStringLiteral("tool%1.mp3").arg(round++));
        Prompts->SaveAnswers = {window};
        // In the "removed" case the list is empty, so the joined file is the song without
        // 700..1900, as --remove 700-1900 asks.
        Button("SaveJoinedButton")->click();
        ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.front().Text.toStdString();
        std::vector<std::string> args{"join", Source.toStdString(), "-o", tool.toStdString()};
        args.insert(args.end(), c.Ranges.begin(), c.Ranges.end());
        args.insert(args.end(), Shown.begin(), Shown.end());
        ASSERT_EQ(Tool(args), 0);
        const QByteArray fromWindow = ReadFile(window), fromTool = ReadFile(tool);
        // A floor of 10000 bytes keeps two equally empty or short files from passing as equal.
        ASSERT_GT(fromWindow.size(), 10000);
        EXPECT_TRUE(fromWindow == fromTool) << "window " << fromWindow.size() << " bytes, tool " << fromTool.size();
    }
}
