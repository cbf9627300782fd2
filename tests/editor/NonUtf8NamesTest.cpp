// File names that are not UTF-8 (GBK names from archives made on other systems): the window
// opens such a file, saves beside it under a name of the same kind and shows it, and the
// engine always gets the very bytes.
#include "EditorTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <fstream>

#include "FileIdentity.h"
#include "FileNameBytes.h"
#include "OutsideFiles.h"
#include "PictureButton.h"
#include "Mp3Analysis.h"
#include "Mp3Cutter.h"

namespace {

const std::string GbkSong = "\xB8\xE8\xC7\xFA"; // 歌曲 in GBK: not UTF-8

std::string Bytes(const QString& utf8Path) { return utf8Path.toStdString(); }

void WriteBytes(const std::string& path, const QByteArray& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

TEST(FileNameBytes, EveryByteStringComesBackAsItWas)
{
    const std::string names[] = {
        "/music/song.mp3",
        "/music/歌曲.mp3",                   // UTF-8
        "/music/" + GbkSong + ".mp3",        // GBK
        "/\xE6\xAD\x8C" + GbkSong + "\x80",  // UTF-8 and GBK mixed, a stray continuation byte
        "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", // overlong, an encoded surrogate, beyond U+10FFFF
        "cut short \xE6\xAD",
        "emoji \xF0\x9F\x8E\xB5",
        std::string("\0", 1),
    };
    for (const std::string& name : names) {
        const QString text = FileNameText(name);
        EXPECT_EQ(FileNameBytes(text), name) << name;
        if (QString::fromUtf8(name).toUtf8().toStdString() == name) {
            EXPECT_EQ(text, QString::fromUtf8(name)) << "valid UTF-8 reads as itself";
        }
    }
}

TEST(FileNameBytes, NamesFromOutsideKeepTheirBytes)
{
    QTemporaryDir dir;
    const std::string path = Bytes(dir.path()) + "/" + GbkSong + ".mp3";
    WriteBytes(path, "x");
    const QString url = QStringLiteral("file://") + QString::fromLatin1(QByteArray(path.c_str()).toPercentEncoding("/"));
    for (const QString& argument : {FileNameText(path), url}) {
        EXPECT_EQ(FileNameBytes(FileFromCommandLine({QStringLiteral("tessary"), argument})), path)
            << argument.toStdString();
    }
    QMimeData drop;
    drop.setUrls({QUrl(url)});
    EXPECT_EQ(FileNameBytes(DroppedMp3File(&drop)), path);
}

using NonUtf8Names = EditorTest;

TEST_F(NonUtf8Names, TheWindowOpensSavesBesideAndShowsTheFile)
{
    const std::string folder = Bytes(Folder.path());
    const std::string source = folder + "/" + GbkSong + ".mp3";
    QFile fixture(Fixture("cbr128_stereo_44k_tag.mp3"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    WriteBytes(source, fixture.readAll());

    const QString shown = FileNameText(source);
    Open(shown);
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();
    const TMp3Analysis& info = Editor->Engine()->Analysis();
    ASSERT_TRUE(info.Valid);
    EXPECT_EQ(info.FileName, source);
    EXPECT_EQ(Parts().StatusLine->text(), shown);

    // The save dialog starts beside the source with a name made from the source's.
    const QString saved = QDir(FileNameText(folder)).filePath(QStringLiteral("cut.mp3").prepend(FileNameText(GbkSong)));
    Prompts->SaveAnswers = {saved};
    Parts().SaveButton->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages[0].Text.toStdString();
    EXPECT_EQ(FileNameBytes(Prompts->SaveFolders.value(0)), folder);
    EXPECT_EQ(FileNameBytes(Prompts->SaveNames.value(0)).substr(0, GbkSong.size()), GbkSong);
    const std::string output = folder + "/" + GbkSong + "cut.mp3";
    EXPECT_GT(IdentityOf(output).Size, 0);
    EXPECT_TRUE(AnalyseMp3File(output).Valid);
}

} // namespace
