/*
 * Table-driven checks of three helpers that need no window. SuggestedSegmentName builds a save
 * name from a source path and a segment's times. FileFromCommandLine picks the file named on a
 * command line, and DroppedMp3File picks it from drag-and-drop data; an expected empty QString
 * means no file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "OutsideFiles.h"
#include "SegmentFileName.h"

TEST(SuggestedSegmentName, SourceNameThenTheSegmentsTimes)
{
    struct Case {
        const char* source;
        std::int64_t start, end;
        const char* name;
    };
    // Times are hours, minutes and seconds, two digits each: 90000 ms is 1:30, so 000130, and
    // 7322000 ms is 2 h 2 min 2 s, so 020202. Hours widen when needed (360000000 ms gives
    // 1000000), and a negative start shows as 000000. A fraction adds three digits, so 90050 gives
    // .050.
    const Case cases[] = {
        {"/music/song.mp3", 90000, 165000, "song_000130-000245.mp3"},
        // Milliseconds kept where there are some: names a fraction of a second apart differ.
        {"/music/song.mp3", 90999, 165001, "song_000130.999-000245.001.mp3"},
        {"/music/song.mp3", 90050, 165000, "song_000130.050-000245.mp3"},
        {"/music/Song.MP3", 0, 1000, "Song_000000-000001.MP3"}, // the source's extension
        {"/music/talk.mp2", 0, 1000, "talk_000000-000001.mp2"},
        {"/music/live.2024.mp3", 3600000, 7322000, "live.2024_010000-020202.mp3"},
        {"/music/take.1", 0, 59000, "take.1_000000-000059.mp3"},         // "1" is no extension
        {"/music/歌曲.mp3", 61000, 62000, "歌曲_000101-000102.mp3"},
        {"/music/long.mp3", 0, 360000000, "long_000000-1000000.mp3"},   // 100 hours
        {"/music/odd.mp3", -5, 0, "odd_000000-000000.mp3"},
        // A source named like a segment still gets another name.
        {"/music/song_000130-000245.mp3", 90000, 165000, "song_000130-000245_000130-000245.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedSegmentName(QString::fromUtf8(c.source), c.start, c.end), QString::fromUtf8(c.name))
            << c.source;
}

TEST(FileFromCommandLine, FirstArgumentAsAFullPath)
{
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        QString path;
    };
    // Element 0 is the program's name. An empty or absent argument gives no file, a relative name
    // is resolved against the current folder, a file URL is decoded (%20 becomes a space), and
    // later arguments are ignored.
    const Case cases[] = {
        {{QStringLiteral("tessary")}, QString()},
        {{QStringLiteral("tessary"), QString()}, QString()},
        {{QStringLiteral("tessary"), QStringLiteral("/music/song.mp3")}, QStringLiteral("/music/song.mp3")},
        {{QStringLiteral("tessary"), QStringLiteral("song.mp3")}, here + QStringLiteral("/song.mp3")},
        {{QStringLiteral("tessary"), QStringLiteral("file:///music/my%20song.mp3")}, QStringLiteral("/music/my song.mp3")},
        {{QStringLiteral("tessary"), QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")},
         QStringLiteral("/music/a.mp3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFromCommandLine(c.arguments), c.path) << c.arguments.join(u' ').toStdString();
}

// A drop is taken as the open dialog would take it: the first file, when it is an .mp3.
TEST(DroppedMp3File, FirstFileWhenItIsAnMp3)
{
    QTemporaryDir dir;
    // The files are empty because only their names and existence matter. folder.mp3 is a folder,
    // showing that the suffix alone is not enough, and gone.mp3 is never created.
    for (const char* name : {"a.mp3", "B.MP3", "notes.txt", "song.wav"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp3")));
    const auto url = [&](const char* name) { return QUrl::fromLocalFile(dir.filePath(QLatin1String(name))); };
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QString path;
    };
    const Case cases[] = {
        {"one mp3", {url("a.mp3")}, dir.filePath(QStringLiteral("a.mp3"))},
        {"upper-case suffix", {url("B.MP3")}, dir.filePath(QStringLiteral("B.MP3"))},
        {"several: the first", {url("B.MP3"), url("a.mp3")}, dir.filePath(QStringLiteral("B.MP3"))},
        {"first is not an mp3", {url("notes.txt"), url("a.mp3")}, QString()},
        {"other audio", {url("song.wav")}, QString()},
        {"a folder", {url("folder.mp3")}, QString()},
        {"missing file", {url("gone.mp3")}, QString()},
        {"not a local file", {QUrl(QStringLiteral("https://example.org/a.mp3"))}, QString()},
        {"no files", {}, QString()},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(DroppedMp3File(&data), c.path) << c.what;
    }
    // Text without URLs gives no file even when it holds a real mp3 path, and so does a null
    // pointer.
    QMimeData text;
    text.setText(dir.filePath(QStringLiteral("a.mp3")));
    EXPECT_EQ(DroppedMp3File(&text), QString());
    EXPECT_EQ(DroppedMp3File(nullptr), QString());
}
