// The same cut asked for in the window and on the command line gives the same bytes.
#include "EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <functional>
#include <sstream>

#include "CliMain.h"
#include "Id3v2Tag.h"
#include "PictureButton.h"
#include "TimeField.h"

namespace {

// The song with an ID3v1 tag, and also an ID3v2 tag whose genre the window's list lacks.
QByteArray SongWithBothTags()
{
    TTagValues fields;
    // The title is longer than ID3v1's thirty-byte field and the artist has accented letters, so
    // these values reach the window only through the ID3v2 tag.
    fields.Title = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少";
    fields.Artist = "Ünïcødé Äß";
    fields.Genre = "华语流行";
    // The rendered ID3v2 tag goes before the fixture's bytes, which keep their ID3v1 tag, so the
    // song has one tag of each kind.
    const std::vector<std::uint8_t> tag = TId3v2Source().Render(fields);
    return QByteArray(reinterpret_cast<const char*>(tag.data()), static_cast<qsizetype>(tag.size()))
        + ReadFile(Fixture("cbr128_stereo_44k_tag.mp3"));
}

// Each case rewrites song.mp3 and saves to window.mp3 and cli.mp3 in the same folder, so both
// outputs come from the same source bytes.
class SameCut : public EditorTest {
protected:
    // Opens the song and selects 0.5 s to 2.5 s.
    void OpenSong(const QByteArray& bytes)
    {
        Source = Folder.filePath(QStringLiteral("song.mp3"));
        QFile file(Source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Open(Source);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        // These times, 500 ms and 2500 ms, match --start 500 --end 2500 given to the tool below.
        EnterTime(Parts().EndTimeEdit, QStringLiteral("000:00:02.500"));
        EnterTime(Parts().StartTimeEdit, QStringLiteral("000:00:00.500"));
    }
    QByteArray SaveInWindow()
    {
        const QString path = QDir(Folder.path()).filePath(QStringLiteral("window.mp3"));
        // The fake prompt answers the save dialog with this path; any message shown after the
        // click fails the case.
        Prompts->SaveAnswers = {path};
        Parts().SaveButton->click();
        EXPECT_TRUE(Prompts->Messages.isEmpty());
        return ReadFile(path);
    }
    QByteArray CutOnCommandLine(const std::vector<std::string>& options)
    {
        const QString path = QDir(Folder.path()).filePath(QStringLiteral("cli.mp3"));
        // Each case writes the same path again.
        std::vector<std::string> args{"cut", Source.toStdString(), "--start", "500", "--end", "2500",
                                      "-o", path.toStdString(), "--overwrite"};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        // RunCli runs the tool in this process with string streams, so its error text appears in
        // the failure.
        EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
        return ReadFile(path);
    }
    QString Source;
};

} // namespace

TEST_F(SameCut, WindowAndCommandLineWriteTheSameBytes)
{
    struct TCase {
        const char* Name;
        bool BothTags; // else the fixture's ID3v1 tag alone
        std::function<void(const TEditorParts&)> InWindow;
        std::vector<std::string> Options;
    };
    // Every field as the window shows the fixture's ID3v1 tag.
    const std::vector<std::string> shown{"--title", "Tone Title", "--artist", "Tessary Test", "--album", "Fixtures",
                                         "--year", "2026", "--comment", "a comment", "--track", "7",
                                         "--genre", "Other"};
    // Each case's options are what the window's state amounts to: an unchecked include-tag box
    // matches both --no-tag and --no-id3v2, and the both-tags case passes no --genre so the tool
    // too keeps the song's own genre.
    const TCase cases[] = {
        {"fields as shown", false, [](const TEditorParts&) {}, shown},
        {"fields edited", false,
         [](const TEditorParts& e) {
             e.TitleEdit->setText(QString::fromUtf8("开头 Intro, longer than thirty bytes"));
             e.AlbumEdit->setText(QStringLiteral("Album"));
             e.TrackEdit->setText(QStringLiteral("3/12"));
             // Index 17 of the window's genre list is paired here with --genre rock in the
             // options.
             e.GenreCombo->setCurrentIndex(17);
         },
         {"--title", "开头 Intro, longer than thirty bytes", "--artist", "Tessary Test", "--album", "Album",
          "--year", "2026", "--comment", "a comment", "--track", "3/12", "--genre", "rock"}},
        {"no tags", false, [](const TEditorParts& e) { e.IncludeTagCheck->setChecked(false); },
         {"--no-tag", "--no-id3v2"}},
        // A genre the list cannot show stays as the song has it in each tag.
        {"both tags, genre kept", true, [](const TEditorParts&) {},
         {"--title", "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少", "--artist", "Ünïcødé Äß", "--album", "Fixtures",
          "--year", "2026", "--comment", "a comment", "--track", "7"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The song is written and opened anew for each case, before that case's edits.
        OpenSong(c.BothTags ? SongWithBothTags() : ReadFile(Fixture("cbr128_stereo_44k_tag.mp3")));
        c.InWindow(Parts());
        const QByteArray window = SaveInWindow();
        // A floor of 10000 bytes keeps two equally empty or short files from passing as the same
        // cut.
        ASSERT_GT(window.size(), 10000);
        const QByteArray commandLine = CutOnCommandLine(c.Options);
        EXPECT_TRUE(window == commandLine) << "window " << window.size() << " bytes, command line "
                                           << commandLine.size();
    }
}

TEST(SameCutHelp, TheToolsHelpTellsWhereTheWindowsDefaultsDiffer)
{
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"--help"}, out, err), 0);
    // The help must name the include-tag box, where the window's default differs from the tool's.
    EXPECT_NE(out.str().find("include-tag box"), std::string::npos);
}
