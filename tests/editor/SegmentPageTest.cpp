// The segment page through its keys and buttons: adding the selection, choosing, titles,
// removing, saving every segment, cue sheets, silences, and the key that cuts the
// selection out of the list.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <future>

#include "BackgroundJob.h"
#include "BuiltInTexts.h"
#include "CutRequest.h"
#include "Id3v2Tag.h"
#include "JoinRequest.h"
#include "Mp3Analysis.h"
#include "SegmentList.h"
#include "SegmentPage.h"
#include "SegmentTexts.h"
#include "SidePageControl.h"
#include "TagPage.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Waveform.h"

namespace {

struct TSpan {
    TMilliseconds Start, End;
    std::string Title = {};
    bool operator==(const TSpan&) const = default;
};

class SegmentPage : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Editor->activateWindow();
    }
    void OpenFile(const QString& path)
    {
        Open(path);
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Page = Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"));
        ASSERT_NE(Page, nullptr);
        Table = Page->findChild<QTableWidget*>(QStringLiteral("SegmentList"));
        ASSERT_NE(Table, nullptr);
        Parts().FilePages->SetCurrentIndex(2);
    }
    QPushButton* Button(const char* name) const
    {
        auto* b = Page->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void Select(TMilliseconds start, TMilliseconds end) { Parts().Segment->SetSelection(start, end); }
    void Key(QWidget* target, Qt::Key key)
    {
        target->setFocus();
        QTest::keyClick(target, key);
    }
    std::vector<TSpan> Spans() const
    {
        std::vector<TSpan> spans;
        for (const TSegment& s : Page->List().Items)
            spans.push_back({s.Start, s.End, s.Title});
        return spans;
    }
    // What the list shows, row by row.
    QStringList Rows() const
    {
        QStringList rows;
        for (int r = 0; r < Table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < Table->columnCount(); ++c)
                cells << Table->item(r, c)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    TSegmentPage* Page = nullptr;
    QTableWidget* Table = nullptr;
};

QString Time(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }

TEST_F(SegmentPage, InsertAndAddTakeTheSelectionDeleteRemovesTheChosenOne)
{
    OpenFile(Fixture("cbr128_stereo_44k_tag.mp3")); // 3 s
    const TEditorParts e = Parts();
    const TSegmentTexts t = BuiltInSegmentTexts();
    EXPECT_EQ(e.FilePages->TabCaption(2), t.Tab);
    EXPECT_EQ(Table->horizontalHeaderItem(3)->text(), t.TitleColumn);
    EXPECT_FALSE(Button("SaveAllButton")->isEnabled());

    Select(1200, 1800);
    Key(e.PositionBar, Qt::Key_Insert);
    Select(300, 900);
    Button("AddSegmentButton")->click();
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{300, 900}, {1200, 1800}}));
    EXPECT_EQ(Rows(), (QStringList{Time(300) + "|" + Time(900) + "|" + Time(600) + "|",
                                   Time(1200) + "|" + Time(1800) + "|" + Time(600) + "|"}));
    EXPECT_EQ(Table->currentRow(), 0);
    EXPECT_TRUE(Button("SaveAllButton")->isEnabled());
    // Insert in a text field adds as well; the selection that overlaps merges.
    Select(800, 1500);
    Key(e.TitleEdit, Qt::Key_Insert);
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{300, 1800}}));
    Select(2400, 2900);
    Key(Table, Qt::Key_Insert);
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{300, 1800}, {2400, 2900}}));

    // Choosing a row by the keyboard puts the markers on it.
    Key(Table, Qt::Key_Up);
    EXPECT_EQ(Table->currentRow(), 0);
    EXPECT_EQ(e.Segment->StartTime(), 300);
    EXPECT_EQ(e.Segment->EndTime(), 1800);
    EXPECT_EQ(e.StartTimeEdit->text(), Time(300));
    Key(Table, Qt::Key_Down);
    EXPECT_EQ(e.Segment->StartTime(), 2400);
    EXPECT_EQ(e.Segment->EndTime(), 2900);

    // A title typed into its cell.
    Table->setCurrentCell(1, 3);
    Key(Table, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("Coda two"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents(); // the cell's editor hands its text over by a queued call
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{300, 1800}, {2400, 2900, "Coda two"}}));
    EXPECT_EQ(Table->item(1, 3)->text(), QStringLiteral("Coda two"));

    // Delete on the list removes the chosen one; the one before is chosen then.
    Key(Table, Qt::Key_Delete);
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{300, 1800}}));
    EXPECT_EQ(Table->currentRow(), 0);
    Key(Table, Qt::Key_Delete);
    EXPECT_TRUE(Spans().empty());
    EXPECT_FALSE(Button("RemoveSegmentButton")->isEnabled());
    // Delete in a text field is the field's own.
    Select(0, 1000);
    Key(e.TrackEdit, Qt::Key_Insert);
    Key(e.TitleEdit, Qt::Key_Delete);
    EXPECT_EQ(Spans().size(), 1u);

    // A new file starts an empty list.
    Open(Fixture("cbr96_stereo_48k.mp3"));
    EXPECT_TRUE(Spans().empty());
    EXPECT_EQ(Table->rowCount(), 0);
}

TEST_F(SegmentPage, TheTimelineKeyLeavesEverythingButTheSelection)
{
    OpenFile(Fixture("cbr128_stereo_44k_tag.mp3"));
    const TEditorParts e = Parts();
    const TMilliseconds length = Page->Duration();
    Select(1000, 2000);
    Key(e.PositionBar, Qt::Key_X);
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{0, 1000}, {2000, length}}));
    // The timeline shows every segment.
    using TStrip = std::pair<TWaveform::TMs, TWaveform::TMs>;
    EXPECT_EQ(e.Segment->Waveform()->Segments(), (std::vector<TStrip>{{0, 1000}, {2000, length}}));
    // Again, inside the second: it is cut in two.
    Select(2500, 2600);
    Key(e.PositionBar, Qt::Key_X);
    EXPECT_EQ(Spans(), (std::vector<TSpan>{{0, 1000}, {2000, 2500}, {2600, length}}));
    // In a text field X is a letter.
    Select(0, 500);
    Key(e.TitleEdit, Qt::Key_X);
    EXPECT_EQ(Spans().size(), 3u);
}

TEST_F(SegmentPage, TheListSavedAsOneFileIsTheJoinOfItsSegments)
{
    const QString source = Folder.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), source));
    OpenFile(source);
    // Everything but 1.0-2.0 s, by the timeline's key.
    Select(1000, 2000);
    Key(Parts().PositionBar, Qt::Key_X);
    ASSERT_EQ(Spans(), (std::vector<TSpan>{{0, 1000}, {2000, 3000}}));
    const QString out = Folder.filePath(QStringLiteral("joined.mp3"));
    Prompts->SaveAnswers = {out};
    Button("SaveJoinedButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.front().Text.toStdString();
    EXPECT_EQ(Prompts->SaveNames.back(), BuiltInSegmentTexts().JoinedName.arg(QStringLiteral("song")));
    ASSERT_TRUE(QFile::exists(out));
    const TMp3Analysis joined = AnalyseMp3File(out.toStdString());
    ASSERT_TRUE(joined.Valid);
    // The removed second is rounded to whole frames (26 ms at 44.1 kHz).
    EXPECT_NEAR(static_cast<double>(joined.DurationMs), 2000.0, 27.0);

    // The very bytes of the join the command line's request gives.
    const TMp3Analysis analysis = AnalyseMp3File(source.toStdString());
    TCutRequest request;
    request.Source = analysis.FileName;
    request.Ranges = {{0, 1000}, {2000, 3000}};
    request.Tags = Editor->findChild<TTagPage*>(QStringLiteral("TagPage"))->CutTags();
    request.Output = Folder.filePath(QStringLiteral("expected.mp3")).toStdString();
    ASSERT_TRUE(CarryOutJoin(request, analysis, TId3v2Source::FromFile(analysis.FileName)).Cut.Saved.Saved());
    EXPECT_EQ(ReadFile(out), ReadFile(QString::fromStdString(request.Output)));

    // Never over the source.
    Prompts->SaveAnswers = {source};
    const QByteArray before = ReadFile(source);
    Button("SaveJoinedButton")->click();
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_EQ(ReadFile(source), before);
}

TEST_F(SegmentPage, SaveAllWritesEverySegmentByTheTemplateAndRefusesToReplace)
{
    const QString source = Folder.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QFile::copy(Fixture("cbr128_stereo_44k_tag.mp3"), source));
    OpenFile(source);
    Select(0, 1000);
    Button("AddSegmentButton")->click();
    Select(1500, 2500);
    Button("AddSegmentButton")->click();
    Table->setCurrentCell(1, 3);
    Table->item(1, 3)->setText(QStringLiteral("Second"));
    auto* name = Page->findChild<QLineEdit*>(QStringLiteral("NameTemplateEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString()); // the plan's default: not every segment has a title
    name->setText(QStringLiteral("{n} {title}"));
    // The page shows the first file's name.
    EXPECT_EQ(Page->findChild<QLabel*>(QStringLiteral("ExampleName"))->text(),
              QStringLiteral("01 ") + Parts().TitleEdit->text() + QStringLiteral(".mp3"));

    const QString out = Folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    Prompts->FolderAnswers = {out};
    Button("SaveAllButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.front().Text.toStdString();
    const QString second = out + QStringLiteral("/02 Second.mp3");
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(',').toStdString();
    ASSERT_TRUE(QFile::exists(second));
    EXPECT_EQ(Parts().StatusLine->text(), BuiltInSegmentTexts().SavedAll.arg(2).arg(out));

    // The second file is the pieces request's bytes: the tag page's tags, its own title
    // and number.
    const TMp3Analysis analysis = AnalyseMp3File(source.toStdString());
    const TId3v2Source id3v2 = TId3v2Source::FromFile(analysis.FileName);
    TPiecesRequest request;
    request.Source = analysis.FileName;
    TCutPiece piece;
    piece.Range = {1500, 2500};
    piece.Output = Folder.filePath(QStringLiteral("expected.mp3")).toStdString();
    piece.Values.Title = "Second";
    piece.Values.Track = "2";
    piece.Id3v2Track = "2/2";
    request.Pieces = {piece};
    TTagPage* tags = Editor->findChild<TTagPage*>(QStringLiteral("TagPage"));
    request.Tags = tags->CutTags();
    ASSERT_TRUE(CarryOutPieces(request, analysis, id3v2).back().Saved.Saved());
    EXPECT_EQ(ReadFile(second), ReadFile(QString::fromStdString(piece.Output)));

    // Again into the same folder: refused before anything is written, the files named.
    const QByteArray before = ReadFile(second);
    Prompts->FolderAnswers = {out};
    Button("SaveAllButton")->click();
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages.front().Text.startsWith(BuiltInSegmentTexts().TargetExists));
    EXPECT_TRUE(Prompts->Messages.front().Text.contains(QStringLiteral("02 Second.mp3")));
    EXPECT_EQ(ReadFile(second), before);
}

TEST_F(SegmentPage, EscapeDuringSaveAllLeavesNoFile)
{
    const QString source = Folder.filePath(QStringLiteral("long.mp3"));
    ASSERT_TRUE(QFile::copy(TenMinuteFile(), source));
    OpenFile(source);
    Select(0, 60000);
    Button("AddSegmentButton")->click();
    Select(60000, 120000);
    Button("AddSegmentButton")->click();
    const QString out = Folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));

    // Escape once the second piece is under way; the report waits for the key.
    bool pressed = false;
    Editor->Job()->SetStepWatch([&](std::int64_t done, std::int64_t total) {
        if (pressed || done * 2 <= total)
            return;
        pressed = true;
        std::promise<void> handled;
        QMetaObject::invokeMethod(
            Editor.get(),
            [&] {
                QTest::keyClick(Editor.get(), Qt::Key_Escape);
                handled.set_value();
            },
            Qt::QueuedConnection);
        handled.get_future().wait();
    });
    Prompts->FolderAnswers = {out};
    Button("SaveAllButton")->click();
    Editor->Job()->SetStepWatch({});
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    // All or nothing: the piece finished before the stop is not left either.
    EXPECT_EQ(Parts().StatusLine->text(), BuiltInSegmentTexts().SaveAllCancelled.arg(0));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(Parts().PlayButton->isEnabled());
}

TEST_F(SegmentPage, ACueSheetWrittenReadsBackAndABadOneIsRefused)
{
    OpenFile(Fixture("cbr128_stereo_44k_tag.mp3"));
    const TMilliseconds length = Page->Duration();
    Select(0, 1000);
    Button("AddSegmentButton")->click();
    Select(1000, length);
    Button("AddSegmentButton")->click();
    Page->SetList(Retitled(Page->List(), 0, "开始"));
    const QString sheet = Folder.filePath(QStringLiteral("list.cue"));
    Prompts->SheetAnswers = {sheet};
    Button("WriteSheetButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(Prompts->SaveNames.back(), QStringLiteral("cbr128_stereo_44k_tag.cue"));
    ASSERT_TRUE(QFile::exists(sheet));

    Page->SetList({});
    Prompts->SheetAnswers = {sheet};
    Button("ReadSheetButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    ASSERT_EQ(Spans().size(), 2u);
    EXPECT_EQ(Spans()[0].Title, "开始");
    EXPECT_NEAR(static_cast<double>(Spans()[1].Start), 1000.0, 1000.0 / 75);
    EXPECT_EQ(Spans()[1].End, length);

    // A sheet that cannot be read leaves the list as it was and names its line.
    const QString bad = Folder.filePath(QStringLiteral("bad.cue"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FILE \"x.mp3\" MP3\n  TRACK 01 AUDIO\n    INDEX 01 00:xx:00\n");
    f.close();
    const std::vector<TSpan> before = Spans();
    Prompts->SheetAnswers = {bad};
    Button("ReadSheetButton")->click();
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages.front().Text.contains(QString::fromUtf8("第3行")))
        << Prompts->Messages.front().Text.toStdString();
    EXPECT_EQ(Spans(), before);
}

TEST_F(SegmentPage, SilencesFillTheListByThePagesSettings)
{
    // Digital silence 0-0.4 s, 1.5-3.0 s, 4.0-4.5 s and 5.3-6.0 s between stretches of tone.
    OpenFile(Fixture("gaps_22k.mp3"));
    Button("SilencesButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    ASSERT_EQ(Spans().size(), 2u);
    EXPECT_NEAR(static_cast<double>(Spans()[0].End), 2250.0, 30.0);
    EXPECT_EQ(Parts().StatusLine->text(), BuiltInSegmentTexts().SilencesFound.arg(2));

    auto* minimum = Page->findChild<QSpinBox*>(QStringLiteral("MinSilenceEdit"));
    ASSERT_NE(minimum, nullptr);
    minimum->setValue(400);
    Button("SilencesButton")->click();
    EXPECT_EQ(Spans().size(), 3u);
}

} // namespace
