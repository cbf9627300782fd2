// The work remembered for a file: restored on reopening (in the same run and the next),
// not for a file changed since, bounded, and read back from its file whatever it holds.
#include "EditorTestSupport.h"
#include "PieceName.h"

#include <QLineEdit>

#include <QFile>
#include <QLabel>
#include <QTest>
#include <utime.h>

#include "RememberedWork.h"
#include "SegmentPage.h"
#include "TimeText.h"
#include "TimelineTexts.h"
#include "TrackBar.h"

namespace {

// Sets only start, end and title; every other field of the segment keeps its default, so a test
// that reads another field, such as Album, must set it itself.
TSegment Segment(TMilliseconds start, TMilliseconds end, std::string title = {})
{
    TSegment segment;
    segment.Start = start;
    segment.End = end;
    segment.Title = std::move(title);
    return segment;
}

// Every work built here carries the same size and modification stamp, so two calls with the same
// path give equal stamps; Find and the tests below depend on that, and a changed stamp is made by
// altering one field of a copy.
TFileWork Work(const std::string& path, TMilliseconds start, TMilliseconds end, std::vector<TSegment> segments = {})
{
    TFileWork work;
    work.File = TFileStamp{path, 1000, 1700000000, 5};
    work.Start = start;
    work.End = end;
    work.Segments = std::move(segments);
    return work;
}

// Keeps the order Entries gives, which the checks below expect newest first.
std::vector<std::string> Paths(const TRememberedWork& remembered)
{
    std::vector<std::string> paths;
    for (const TFileWork& work : remembered.Entries())
        paths.push_back(work.File.Path);
    return paths;
}

TEST(RememberedWork, KeepsTheNewestUpToItsLimitAndForgetsWorkWithNothingInIt)
{
    // With a limit of three, remembering four different files drops the oldest, /a.mp3, and leaves
    // d, c, b with the newest first.
    TRememberedWork remembered(3);
    for (const char* path : {"/a.mp3", "/b.mp3", "/c.mp3", "/d.mp3"})
        remembered.Remember(Work(path, 10, 20), 100);
    EXPECT_EQ(Paths(remembered), (std::vector<std::string>{"/d.mp3", "/c.mp3", "/b.mp3"}));
    // Worked on again: the newest, once.
    remembered.Remember(Work("/b.mp3", 30, 40), 100);
    EXPECT_EQ(Paths(remembered), (std::vector<std::string>{"/b.mp3", "/d.mp3", "/c.mp3"}));
    // Find takes only the stamp, so a work built with other times still finds the entry, and its
    // Start of 30 shows the second remembering replaced the first one's 10.
    EXPECT_EQ(remembered.Find(Work("/b.mp3", 0, 0).File)->Start, 30);
    // The whole file and no segments: nothing to keep, the file is forgotten.
    remembered.Remember(Work("/d.mp3", 0, 100), 100);
    // The list shrinks to two rather than taking /a.mp3 back: a file dropped for the limit is gone
    // for good.
    EXPECT_EQ(Paths(remembered), (std::vector<std::string>{"/b.mp3", "/c.mp3"}));
    // The whole file with segments is kept.
    remembered.Remember(Work("/e.mp3", 0, 100, {Segment(10, 20)}), 100);
    EXPECT_EQ(Paths(remembered).front(), "/e.mp3");
    // A store made with no limit given starts empty.
    EXPECT_EQ(TRememberedWork().Entries().size(), 0u);
}

TEST(RememberedWork, FindsOnlyTheSameVersionOfTheFile)
{
    TRememberedWork remembered;
    remembered.Remember(Work("/a.mp3", 10, 20), 100);
    const TFileStamp same = Work("/a.mp3", 0, 0).File;
    struct TCase {
        const char* What;
        TFileStamp File;
        bool Found;
    };
    // Each copy differs from the remembered stamp in one field by one, so a miss can come only
    // from that field; the nanosecond case shows times are compared below the second.
    TFileStamp larger = same, touched = same, touchedNs = same, other = same;
    larger.Size += 1;
    touched.ModifiedSec += 1;
    touchedNs.ModifiedNsec += 1;
    other.Path = "/b.mp3";
    for (const TCase& c : {TCase{"same", same, true}, TCase{"size", larger, false}, TCase{"time", touched, false},
                           TCase{"time ns", touchedNs, false}, TCase{"path", other, false}})
        EXPECT_EQ(remembered.Find(c.File).has_value(), c.Found) << c.What;
}

TEST(RememberedWork, ReadsBackWhatItWroteAndLeavesOutWhatMakesNoSense)
{
    TRememberedWork remembered;
    TSegment titled = Segment(100, 900, "开头");
    titled.Album = "专辑";
    // A name that is not UTF-8 (GBK bytes), blanks and a percent sign.
    const std::string name = "/music/\xB8\xE8 100% x.mp3";
    // The second segment, 900..950, lies past the work's end of 900, yet both segments come back,
    // so stored segments are not cut to the work's own range.
    remembered.Remember(Work(name, 100, 900, {titled, Segment(900, 950)}), 1000);
    remembered.Remember(Work("/b.mp3", 5, 6), 1000);
    // The later remembered, /b.mp3, comes back first: the written order is the newest-first order.
    const TRememberedWork back = TRememberedWork::FromJson(remembered.ToJson());
    ASSERT_EQ(Paths(back), (std::vector<std::string>{"/b.mp3", name}));
    const TFileWork& work = back.Entries()[1];
    // The stamp, with its non-UTF-8 path bytes, is equal after the round trip, so the path is kept
    // byte for byte.
    EXPECT_EQ(work.File, remembered.Entries()[1].File);
    EXPECT_EQ(work.Start, 100);
    EXPECT_EQ(work.End, 900);
    ASSERT_EQ(work.Segments.size(), 2u);
    EXPECT_EQ(work.Segments[0].Title, "开头");
    EXPECT_EQ(work.Segments[0].Album, "专辑");
    // Bounded on reading too.
    EXPECT_EQ(TRememberedWork::FromJson(remembered.ToJson(), 1).Entries().size(), 1u);

    // Each text is not JSON, not an object with a files array, holds entries that are not objects
    // or lack fields, or holds one whose end (3) is before its start (9) or whose size is
    // negative; each case gives an empty store rather than an error.
    for (const char* text : {"", "not json", "[1,2]", "{\"files\": 5}", "{\"files\": [1, \"x\", {}]}",
                             "{\"files\": [{\"path\": \"/a\", \"size\": 5, \"start\": 9, \"end\": 3}]}",
                             "{\"files\": [{\"path\": \"/a\", \"size\": -1, \"start\": 0, \"end\": 3}]}"})
        EXPECT_TRUE(TRememberedWork::FromJson(text).Entries().empty()) << text;
}

TEST(RememberedWork, RestoredSegmentsKeepTheListsRulesWithinTheFile)
{
    // Against a file length of 1000, 800..1200 runs past the end, -5..50 starts before zero and
    // 700..700 is empty, so only 100..400 and 500..900 survive; they come back sorted by start, so
    // "a" is first and 500..900 is numbered 2, with no item chosen.
    const std::vector<TSegment> stored = {Segment(500, 900, "b"), Segment(100, 400, "a"), Segment(800, 1200),
                                          Segment(-5, 50), Segment(700, 700)};
    const TSegmentList list = RestoredList(stored, 1000);
    ASSERT_EQ(list.Items.size(), 2u);
    EXPECT_EQ(list.Items[0].Title, "a");
    EXPECT_EQ(list.Items[1].Start, 500);
    EXPECT_EQ(list.Items[1].Number, 2);
    EXPECT_EQ(list.Chosen, -1);
}

// Works on a copy of the fixture in the test's folder, so the cases that change its time or length
// leave the shared fixture alone.
class Remembered : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Song = Folder.filePath(QStringLiteral("song.mp3"));
        ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), Song));
    }
    // An ASSERT inside a helper returns only from the helper, so after a failure here the calling
    // test goes on and its own checks fail too.
    void OpenAndCheck(const QString& path)
    {
        Open(path);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
    }
    // Looks the page up by name on each call, so it still finds the page of a window made anew in
    // the test.
    TSegmentPage* Page() const { return Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage")); }
    std::pair<TMilliseconds, TMilliseconds> Marks() const
    {
        return {Parts().Segment->StartTime(), Parts().Segment->EndTime()};
    }
    // The song's markers at 400 .. 1600 and one segment 200 .. 700.
    void Work()
    {
        // The first selection only feeds the segment added to the list; the second sets the
        // markers that are remembered, so markers (400..1600) and segment (200..700) differ and
        // each is checked on its own.
        Parts().Segment->SetSelection(200, 700);
        Page()->AddSelection(200, 700);
        Parts().Segment->SetSelection(400, 1600);
    }
    QString RestoredText(int segments) const
    {
        const TTimelineTexts t = BuiltInTimelineTexts();
        const QString start = QString::fromStdString(MsToTimeText(400));
        const QString end = QString::fromStdString(MsToTimeText(1600));
        // The status line expected after a restore, with the markers Work leaves; with segments
        // the count fills the third argument, without them the shorter text is used.
        return segments ? t.WorkRestoredWithSegments.arg(start, end).arg(segments) : t.WorkRestored.arg(start, end);
    }
    QString Song;
};

TEST_F(Remembered, ReopeningAFileRestoresItsMarkersAndSegmentsInThisRunAndTheNext)
{
    OpenAndCheck(Song);
    Work();
    // No work carries over to another file: its markers span the whole position bar and its list
    // is empty.
    OpenAndCheck(Fixture("cbr96_stereo_48k.mp3"));
    EXPECT_EQ(Marks(), std::make_pair(TMilliseconds{0}, TMilliseconds{Parts().PositionBar->maximum()}));
    EXPECT_TRUE(Page()->List().Items.empty());
    OpenAndCheck(Song);
    EXPECT_EQ(Marks(), std::make_pair(TMilliseconds{400}, TMilliseconds{1600}));
    ASSERT_EQ(Page()->List().Items.size(), 1u);
    EXPECT_EQ(Page()->List().Items[0].End, 700);
    EXPECT_EQ(Parts().StatusLine->text(), RestoredText(1));
    // The restored work is where the history starts.
    Editor->activateWindow();
    Parts().PositionBar->setFocus();
    QTest::keyClick(Parts().PositionBar, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Marks(), std::make_pair(TMilliseconds{400}, TMilliseconds{1600}));

    // Closed and started anew: the work is read back from beside the settings file.
    Page()->SetList({});
    Editor->close();
    Editor.reset();
    // The next window is a new object with nothing in memory, so the work can only come from this
    // file.
    EXPECT_TRUE(QFile::exists(RememberedWorkFileName()));
    auto prompts = std::make_unique<TFakePrompts>();
    // The window takes ownership of the fake prompts; Prompts keeps a plain pointer to them for
    // the checks.
    Prompts = prompts.get();
    Editor = std::make_unique<TEditorWindow>(std::move(prompts));
    Editor->show();
    OpenAndCheck(Song);
    EXPECT_EQ(Marks(), std::make_pair(TMilliseconds{400}, TMilliseconds{1600}));
    EXPECT_TRUE(Page()->List().Items.empty());
    EXPECT_EQ(Parts().StatusLine->text(), RestoredText(0));
}

TEST_F(Remembered, TheNameTemplateTypedForAFileComesBackWithIt)
{
    auto* name = Editor->findChild<QLineEdit*>(QStringLiteral("NameTemplateEdit"));
    ASSERT_NE(name, nullptr);
    OpenAndCheck(Song);
    // A template alone, markers and list untouched, is work worth keeping.
    name->setText(QStringLiteral("{n} {title}"));
    // The field is cleared on the other file, so the template seen on reopening the song comes
    // from the song's remembered work, not from the field's last text.
    OpenAndCheck(Fixture("cbr96_stereo_48k.mp3"));
    name->clear();
    OpenAndCheck(Song);
    EXPECT_EQ(name->text(), QStringLiteral("{n} {title}"));

    // And in the next run, from beside the settings file.
    StartAnew();
    // Found again after StartAnew rather than through the earlier pointer.
    name = Editor->findChild<QLineEdit*>(QStringLiteral("NameTemplateEdit"));
    EXPECT_EQ(name->text(), QString()); // empty: the default rule names the pieces
    OpenAndCheck(Song);
    EXPECT_EQ(name->text(), QStringLiteral("{n} {title}"));
    // The default is not kept as work: put back, the file is forgotten.
    name->clear();
    OpenAndCheck(Fixture("cbr96_stereo_48k.mp3"));
    name->setText(QStringLiteral("{title}"));
    OpenAndCheck(Song);
    EXPECT_EQ(name->text(), QStringLiteral("{title}"));
}

TEST_F(Remembered, AFileChangedSinceIsNotRestored)
{
    struct TCase {
        const char* What;
        std::function<void(const QString&)> Change;
    };
    const TCase cases[] = {
        {"modified later", [](const QString& path) {
             // Sets both times to a fixed value other than the copy's, so the stamp's time no
             // longer matches while the size stays.
             const utimbuf times{1600000000, 1600000000};
             ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
         }},
        {"a byte longer", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             // One zero byte appended changes the size and leaves the audio before it as it was.
             file.write("\0", 1);
         }},
    };
    for (const TCase& c : cases) {
        OpenAndCheck(Song);
        // Work is done again in each case, so the second case does not depend on what the first
        // left remembered.
        Work();
        OpenAndCheck(Fixture("cbr96_stereo_48k.mp3"));
        c.Change(Song);
        OpenAndCheck(Song);
        EXPECT_EQ(Marks(), std::make_pair(TMilliseconds{0}, TMilliseconds{Parts().PositionBar->maximum()})) << c.What;
        EXPECT_TRUE(Page()->List().Items.empty()) << c.What;
        EXPECT_NE(Parts().StatusLine->text(), RestoredText(1)) << c.What;
    }
}

TEST_F(Remembered, MarkersPutBackOnTheWholeFileAreForgotten)
{
    OpenAndCheck(Song);
    Work();
    OpenAndCheck(Song);
    ASSERT_EQ(Parts().StatusLine->text(), RestoredText(1));
    Page()->SetList({});
    // Empty list and markers over the whole file equal the default, so reopening forgets the file
    // and the status line shows only its path.
    Parts().Segment->SetSelection(0, Parts().PositionBar->maximum());
    OpenAndCheck(Song);
    EXPECT_EQ(Parts().StatusLine->text(), Song);
}
}
