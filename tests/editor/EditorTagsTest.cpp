// The tag page with a song's ID3v2 tag: whole texts shown and saved, and a notice of what
// the ID3v1 tag shortens.
#include "EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "Id3v2Tag.h"
#include "PictureButton.h"
#include "TagText.h"

namespace {

// 24 characters, 48 GBK bytes: more than the ID3v1 title holds.
const QString LongTitle = QString::fromUtf8("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少白日依山尽");
// This is the second field the notice must name, and the test expects the text back unchanged from
// both the edit box and the saved ID3v2 tag.
const QString NoGbkArtist = QString::fromUtf8("Ünïcødé Äß");

// Builds a song whose only tag is an ID3v2 tag carrying the long title, this artist and a genre
// outside the list, then opens it.
class SongTags : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        TTagValues fields;
        fields.Title = LongTitle.toStdString();
        fields.Artist = NoGbkArtist.toStdString();
        fields.Genre = "华语流行"; // no genre of the list
        // The rendered tag bytes are written first and the untagged audio after them, so the file
        // starts with the ID3v2 tag.
        const std::vector<std::uint8_t> tag = TId3v2Source().Render(fields);
        Source = Folder.filePath(QStringLiteral("song.mp3"));
        QFile file(Source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(tag.data()), static_cast<qint64>(tag.size()));
        file.write(ReadFile(Fixture("cbr128_stereo_44k_notag.mp3")));
        file.close();
        Open(Source);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
    }
    // Found by object name; it is null if the page has no such label, which the tests assert
    // against.
    QLabel* Notice() const { return Parts().TagPage->findChild<QLabel*>(QStringLiteral("ShortenedNotice")); }
    QString Save(const QString& name)
    {
        const QString path = QDir(Folder.path()).filePath(name);
        Prompts->SaveAnswers = {path};
        Parts().SaveButton->click();
        // Every save in this fixture must pass without a message.
        EXPECT_TRUE(Prompts->Messages.isEmpty());
        return path;
    }
    QString Source;
};

} // namespace

TEST_F(SongTags, PageShowsTheWholeTextsAndNamesWhatID3v1Shortens)
{
    const TEditorParts e = Parts();
    EXPECT_TRUE(e.IncludeTagCheck->isChecked());
    EXPECT_EQ(e.TitleEdit->text(), LongTitle);
    EXPECT_EQ(e.ArtistEdit->text(), NoGbkArtist);
    // The song's genre matches no list entry, so nothing is selected.
    EXPECT_EQ(e.GenreCombo->currentIndex(), -1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Notice()->isHidden());
    EXPECT_TRUE(Notice()->text().contains(QString::fromUtf8("标题、艺术家"))) << Notice()->text().toStdString();
    EXPECT_FALSE(Notice()->text().contains(QString::fromUtf8("专辑")));

    // Each edit updates the notice at once: a short title drops 标题, a plain artist leaves nothing
    // to name and hides it, and a 31-character comment, one over 30, brings 备注 in.
    e.TitleEdit->setText(QStringLiteral("short"));
    EXPECT_FALSE(Notice()->text().contains(QString::fromUtf8("标题")));
    e.ArtistEdit->setText(QStringLiteral("Plain"));
    EXPECT_TRUE(Notice()->isHidden());
    e.CommentEdit->setText(QString(31, QLatin1Char('c')));
    EXPECT_TRUE(Notice()->text().contains(QString::fromUtf8("备注")));
    // Without the tag nothing is shortened, so the notice hides whatever the fields hold.
    e.IncludeTagCheck->setChecked(false);
    EXPECT_TRUE(Notice()->isHidden());
}

TEST_F(SongTags, SaveCarriesTheID3v2TagWithTheEdits)
{
    const TEditorParts e = Parts();
    e.AlbumEdit->setText(QString::fromUtf8("专辑"));
    const QString out = Save(QStringLiteral("part.mp3"));
    // The ID3v2 tag keeps the whole texts, while the ID3v1 tag in the last 128 bytes holds the
    // title cut to 15 two-byte characters.
    const TId3v2Source saved = TId3v2Source::FromFile(out.toStdString());
    ASSERT_TRUE(saved.Present());
    const TTagValues& f = saved.Record()->Fields;
    EXPECT_EQ(QString::fromStdString(*f.Title), LongTitle);
    EXPECT_EQ(QString::fromStdString(*f.Artist), NoGbkArtist);
    EXPECT_EQ(f.Album, "专辑");
    EXPECT_EQ(f.Genre, "华语流行"); // the list shows no choice, so the song's genre stays
    const QByteArray bytes = ReadFile(out);
    const QByteArray id3v1 = bytes.right(128);
    ASSERT_TRUE(id3v1.startsWith("TAG"));
    // The ID3v1 title: the first 15 characters, 30 GBK bytes.
    EXPECT_EQ(id3v1.mid(3, 30).toStdString(), Utf8ToGbk(LongTitle.left(15).toStdString()));

    // Choosing entry 17 replaces the song's genre with that entry's text.
    e.GenreCombo->setCurrentIndex(17);
    const TId3v2Source rock = TId3v2Source::FromFile(Save(QStringLiteral("rock.mp3")).toStdString());
    EXPECT_EQ(rock.Record()->Fields.Genre, "Rock");
}

TEST_F(SongTags, WithoutIncludeTheCutCarriesNoTag)
{
    Parts().IncludeTagCheck->setChecked(false);
    const QString out = Save(QStringLiteral("bare.mp3"));
    const QByteArray bytes = ReadFile(out);
    ASSERT_GT(bytes.size(), 1000);
    // Neither tag is written: there is no ID3v2 header at the start and no ID3v1 block at the end.
    EXPECT_FALSE(bytes.startsWith("ID3"));
    EXPECT_FALSE(bytes.right(128).startsWith("TAG"));
    EXPECT_FALSE(TId3v2Source::FromFile(out.toStdString()).Present());
}
