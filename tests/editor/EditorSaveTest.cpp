#include "EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include "Mpg123Player.h"
#include "PictureButton.h"
#include "SameFile.h"
#include "Id3v2Tag.h"
#include "TagText.h"
#include "TimeField.h"
#include "Mp3Cutter.h"

namespace {
// What the engine itself writes for the same segment and tag.
QByteArray EngineCut(const QString& source, std::int32_t start, std::int32_t end, const TID3v1Tag& tag,
                     const QString& output, const std::vector<std::uint8_t>& id3v2 = {})
{
    TMp3Cutter engine(std::make_unique<TMpg123Player>());
    engine.AnalyseFile(source.toStdString());
    EXPECT_TRUE(engine.SaveSegment(start, end, output.toStdString(), tag, id3v2, TCutMode::Exact).Saved());
    return ReadFile(output);
}

class Saving : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Source = Folder.filePath(QStringLiteral("song.mp3"));
        ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), Source));
        SourceBytes = ReadFile(Source);
        OpenSource();
    }
    // Opens the source and selects 0.5 s to 2.5 s.
    void OpenSource()
    {
        Open(Source);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        EnterTime(Parts().EndTimeEdit, QStringLiteral("000:00:02.500"));
        EnterTime(Parts().StartTimeEdit, QStringLiteral("000:00:00.500"));
        ASSERT_EQ(Parts().Segment->StartTime(), 500);
        ASSERT_EQ(Parts().Segment->EndTime(), 2500);
    }
    QString Save(const QString& name)
    {
        const QString path = QDir(Folder.path()).filePath(name);
        Prompts->SaveAnswers = {path};
        Parts().SaveButton->click();
        return path;
    }
    QString Source;
    QByteArray SourceBytes;
};
}

TEST_F(Saving, WithTheEditedTagWritesWhatTheEngineWrites)
{
    const TEditorParts e = Parts();
    e.TitleEdit->setText(QString::fromUtf8("开头 Intro"));
    e.CommentEdit->setText(QStringLiteral("a comment of exactly thirty c."));
    e.GenreCombo->setCurrentIndex(17);
    // The album box takes any length; the tag keeps its first 30 bytes.
    const QString album = QStringLiteral("An album name of forty-five characters, long.");
    e.AlbumEdit->setText(album);
    ASSERT_EQ(e.AlbumEdit->text(), album);
    const QString out = Save(QStringLiteral("part.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();

    const TTagValues values{"开头 Intro", "Tessary Test", album.toStdString(), "2026",
                            "a comment of exactly thirty c.", "7", "Rock"};
    // The song has no ID3v2 tag: the cut gets a new one with the same fields.
    const QByteArray expected = EngineCut(Source, 500, 2500, BuildID3v1Tag(values), Folder.filePath("engine.mp3"),
                                          TId3v2Source().Render(values));
    const QByteArray written = ReadFile(out);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written, expected);
    // The tag: a track number leaves the comment 28 bytes, a zero byte, then the track.
    const QByteArray tag = written.right(128);
    EXPECT_TRUE(tag.startsWith("TAG"));
    EXPECT_EQ(tag[125], '\0');
    EXPECT_EQ(tag[126], '\7');
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 17);

    // The window is as it was, the source untouched, the new file not opened; the status
    // line names the new file and the length written.
    EXPECT_EQ(e.Segment->StartTime(), 500);
    // The length is what the cut wrote: whole frames, about the two seconds asked for.
    const QString saved = e.StatusLine->text();
    const QString lead = Editor->Messages().Ms_Saved.arg(out, QString());
    EXPECT_TRUE(saved.startsWith(lead)) << saved.toStdString();
    EXPECT_TRUE(saved.mid(lead.size()).startsWith(QStringLiteral("000:00:02."))) << saved.toStdString();
    EXPECT_TRUE(e.BusyPanel->isHidden());
    EXPECT_TRUE(e.SaveButton->isEnabled());
    EXPECT_EQ(ReadFile(Source), SourceBytes);
}

TEST_F(Saving, WithoutTheTagWritesNoTag)
{
    Parts().IncludeTagCheck->setChecked(false);
    const QString out = Save(QStringLiteral("bare.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const QByteArray expected = EngineCut(Source, 500, 2500, TID3v1Tag{}, Folder.filePath("engine.mp3"));
    const QByteArray written = ReadFile(out);
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(written.right(128).startsWith("TAG"));
}

TEST_F(Saving, TheLoadedFileItselfIsRefusedHoweverItIsNamed)
{
    ASSERT_TRUE(QFile::link(Source, Folder.filePath(QStringLiteral("link.mp3"))));
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
    const QString names[] = {QStringLiteral("song.mp3"), QStringLiteral("link.mp3"), QStringLiteral("sub/../song.mp3")};
    for (const QString& name : names) {
        Prompts->Messages.clear();
        const QString path = Save(name);
        ASSERT_EQ(Prompts->Messages.size(), 1) << name.toStdString();
        EXPECT_EQ(Prompts->Messages[0].Text,
                  QString::fromUtf8("请使用其他文件名，不能保存为：\r\n") + path);
        EXPECT_EQ(Prompts->Messages[0].Caption, QString::fromUtf8("信息"));
        EXPECT_EQ(Prompts->Messages[0].Icon, TEditorPrompts::TIcon::Information);
        EXPECT_EQ(ReadFile(Source), SourceBytes) << name.toStdString();
        EXPECT_TRUE(Parts().BusyPanel->isHidden());
    }
}

TEST_F(Saving, AnotherLetterCaseIsAnotherFile)
{
    const QString out = Save(QStringLiteral("Song.mp3"));
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_EQ(ReadFile(Source), SourceBytes);
}

// Holds writes of this process to `bytes` per file while it lives: a write beyond fails as
// on a full disk (EFBIG, the signal it would raise ignored).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        FSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FSignal);
    }

private:
    rlimit FOld{};
    void (*FSignal)(int) = nullptr;
};

// A save that is refused, or fails midway, says so in the window's words and then why, and
// leaves no file behind.
TEST_F(Saving, RefusalsAndFailuresAreReportedWithTheirReasonAndChangeNothing)
{
    struct TCase {
        const char* Name;
        std::function<void()> Before;
        QString Output;
        const char* Reason;
    };
    const TCase cases[] = {
        {"folder missing", [] {}, QStringLiteral("no-such-folder/part.mp3"), "no-such-folder”不存在"},
        {"write fails", [] {}, QStringLiteral("part.mp3"), "文件过大"},
        {"source gone", [&] { QFile::remove(Source); }, QStringLiteral("part.mp3"), "在打开后已被删除或移走"},
        {"source replaced by one of the same size",
         [&] {
             QFile::remove(Source);
             QFile other(Source);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write(QByteArray(SourceBytes.size(), '\0'));
         },
         QStringLiteral("part.mp3"), "在打开后已被修改，请重新打开"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Source);
        ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), Source));
        OpenSource();
        c.Before();
        QString out;
        {
            // Far less than the segment's 32 kB; the window writes nothing else meanwhile.
            std::optional<TFileSizeLimit> limit;
            if (std::string(c.Name) == "write fails")
                limit.emplace(4000);
            out = Save(c.Output);
        }
        ASSERT_EQ(Prompts->Messages.size(), 1);
        const TFakePrompts::TMessage m = Prompts->Messages.takeFirst();
        // The window's message, then the engine's or the system's reason, in Chinese.
        EXPECT_TRUE(m.Text.startsWith(QString::fromUtf8("不能保存MP3文件\r\n"))) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(QString::fromUtf8(c.Reason))) << m.Text.toStdString();
        EXPECT_EQ(m.Caption, QString::fromUtf8("错误"));
        EXPECT_EQ(m.Icon, TEditorPrompts::TIcon::Error);
        EXPECT_FALSE(m.BusyShown);
        EXPECT_FALSE(QFile::exists(out));
        // Nothing half written, hidden or not, is left beside it.
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("part")),
                  QStringList());
        EXPECT_TRUE(Parts().BusyPanel->isHidden());
        EXPECT_TRUE(Parts().SaveButton->isEnabled());
        EXPECT_EQ(Parts().Segment->StartTime(), 500);
    }
}

TEST_F(Saving, CancelWritesNothing)
{
    Prompts->SaveAnswers.clear();
    Parts().SaveButton->click();
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(QDir(Folder.path()).entryList({QStringLiteral("*.mp3")}, QDir::Files),
              QStringList{QStringLiteral("song.mp3")});
}

TEST(SameFile, IdentityOrEqualPath)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.mp3"));
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("l.mp3"))));
    ASSERT_TRUE(QFile::copy(a, dir.filePath(QStringLiteral("copy.mp3"))));
    struct Case {
        QString other;
        bool same;
    };
    const Case cases[] = {
        {a, true},
        {dir.filePath(QStringLiteral("l.mp3")), true},
        {dir.path() + QStringLiteral("/./a.mp3"), true},
        {dir.filePath(QStringLiteral("A.mp3")), false},
        {dir.filePath(QStringLiteral("copy.mp3")), false},
        {dir.filePath(QStringLiteral("new.mp3")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFile(c.other, a), c.same) << c.other.toStdString();
    // A loaded file that has gone away still matches its own path.
    const QString gone = dir.filePath(QStringLiteral("gone.mp3"));
    EXPECT_TRUE(IsSameFile(gone, dir.path() + QStringLiteral("/x/../gone.mp3")));
}
