// Undo and redo through the window's keys: marker changes by every means, a drag and a
// typed time as one step each, segment list and tag field changes, and the text fields'
// own undo while they hold an edit.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "MarkerImage.h"
#include "SegmentPage.h"
#include "SidePageControl.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TimelineTexts.h"
#include "TrackBar.h"
#include "Waveform.h"

namespace {
const QPoint Grip(8, 8);

using TMarks = std::pair<TMilliseconds, TMilliseconds>;

class History : public OpenedEditorTest {
protected:
    void SetUp() override
    {
        OpenedEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        Page = Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"));
        ASSERT_NE(Page, nullptr);
        Length = Parts().PositionBar->maximum();
    }
    TMarks Marks() const { return {Parts().Segment->StartTime(), Parts().Segment->EndTime()}; }
    // The keys pressed where the focus is now, as a user does.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    static void Undo() { Press(Qt::Key_Z); }
    static void Redo() { Press(Qt::Key_Y); }
    void Drag(TMarkerImage* marker, std::initializer_list<int> steps)
    {
        const QPoint origin = marker->mapToGlobal(Grip);
        QTest::mousePress(marker, Qt::LeftButton, {}, Grip);
        QPoint last = origin;
        for (int dx : steps) {
            last = origin + QPoint(dx, 0);
            QTest::mouseMove(marker, marker->mapFromGlobal(last));
        }
        QTest::mouseRelease(marker, Qt::LeftButton, {}, marker->mapFromGlobal(last));
    }
    std::vector<TMarks> Spans() const
    {
        std::vector<TMarks> spans;
        for (const TSegment& s : Page->List().Items)
            spans.emplace_back(s.Start, s.End);
        return spans;
    }
    QString Status() const { return Parts().StatusLine->text(); }

    TSegmentPage* Page = nullptr;
    TMilliseconds Length = 0;
};

TEST_F(History, MarkerChangesByEveryMeansUndoAndRedoInOrder)
{
    const TEditorParts e = Parts();
    const TTimelineTexts t = BuiltInTimelineTexts();
    // The position thumb and I; a typed end; a step by the keyboard on the start marker.
    e.Segment->SetPosition(500);
    e.PositionBar->setFocus();
    Press(Qt::Key_I, Qt::NoModifier);
    EnterTime(e.EndTimeEdit, QStringLiteral("2s"));
    e.StartMarker->setFocus();
    Press(Qt::Key_Right, Qt::ShiftModifier);  // one second on
    const std::vector<TMarks> done = {{0, Length}, {500, Length}, {500, 2000}, {1500, 2000}};
    ASSERT_EQ(Marks(), done.back());

    // Back step by step from the marker, the time fields following; no further than the start.
    for (std::size_t i = done.size() - 1; i > 0; --i) {
        Undo();
        EXPECT_EQ(Marks(), done[i - 1]) << i;
    }
    EXPECT_EQ(Status(), t.Undone.arg(t.MoveStartChange));
    Undo();
    EXPECT_EQ(Marks(), done.front());
    EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(0)));
    EXPECT_EQ(e.EndTimeEdit->text(), QString::fromStdString(MsToTimeText(Length)));

    // Forward again by both redo keys, from a text field too.
    Redo();
    EXPECT_EQ(Marks(), done[1]);
    e.TitleEdit->setFocus();
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Marks(), done[2]);
    EXPECT_EQ(Status(), t.Redone.arg(t.MoveEndChange));
    Redo();
    Redo();
    EXPECT_EQ(Marks(), done[3]);
    EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(1500)));
}

TEST_F(History, ADragIsOneStepAndANewChangeDropsTheRedo)
{
    const TEditorParts e = Parts();
    Drag(e.StartMarker, {10, 40, 80, 120});
    const TMarks dragged = Marks();
    ASSERT_GT(dragged.first, 0);
    Undo();
    EXPECT_EQ(Marks(), TMarks(0, Length));
    Redo();
    EXPECT_EQ(Marks(), dragged);
    Undo();
    // A new change: nothing is left to redo.
    e.Segment->SetPosition(2500);
    e.PositionBar->setFocus();
    Press(Qt::Key_O, Qt::NoModifier);
    Redo();
    EXPECT_EQ(Marks(), TMarks(0, 2500));
    Undo();
    Undo();
    EXPECT_EQ(Marks(), TMarks(0, Length));
}

TEST_F(History, ATypedTimeIsOneStepAndTheFieldKeepsItsOwnUndoWhileTyping)
{
    const TEditorParts e = Parts();
    EnterTime(e.StartTimeEdit, QStringLiteral("1200ms"));
    ASSERT_EQ(Marks(), TMarks(1200, Length));
    // Typing: the field's own undo takes the letters back; the marker stays.
    QTest::keyClicks(e.StartTimeEdit, QStringLiteral("9"));
    Undo();
    EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(1200)));
    EXPECT_EQ(Marks(), TMarks(1200, Length));
    // With nothing typed, the same key in the same field undoes the typed time as a whole.
    Undo();
    EXPECT_EQ(Marks(), TMarks(0, Length));
    EXPECT_EQ(e.StartTimeEdit->text(), QString::fromStdString(MsToTimeText(0)));
    // A time that cannot stand is no step.
    EnterTime(e.EndTimeEdit, QStringLiteral("99:00"));
    Undo();
    EXPECT_EQ(Marks(), TMarks(0, Length));
    EXPECT_NE(Status(), BuiltInTimelineTexts().Undone.arg(BuiltInTimelineTexts().MoveEndChange));
}

TEST_F(History, SegmentListChangesUndoOneByOne)
{
    const TEditorParts e = Parts();
    const TTimelineTexts t = BuiltInTimelineTexts();
    e.Segment->SetSelection(200, 800);
    e.PositionBar->setFocus();
    Press(Qt::Key_Insert, Qt::NoModifier);
    e.Segment->SetSelection(1000, 1400);
    Press(Qt::Key_Insert, Qt::NoModifier);
    e.Segment->SetSelection(300, 400);
    Press(Qt::Key_X, Qt::NoModifier);
    const std::vector<TMarks> cut = {{200, 300}, {400, 800}, {1000, 1400}};
    ASSERT_EQ(Spans(), cut);
    // Delete on the list.
    e.FilePages->SetCurrentIndex(2);
    auto* table = Page->findChild<QTableWidget*>(QStringLiteral("SegmentList"));
    ASSERT_NE(table, nullptr);
    table->setFocus();
    table->setCurrentCell(0, 0);  // chooses the first: the markers go to it
    ASSERT_EQ(Marks(), TMarks(200, 300));
    Press(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(Spans(), std::vector<TMarks>(cut.begin() + 1, cut.end()));

    Undo();
    EXPECT_EQ(Spans(), cut);
    EXPECT_EQ(Status(), t.Undone.arg(t.SegmentListChange));
    Undo();  // the choice: the markers back where X left them
    EXPECT_EQ(Marks(), TMarks(300, 400));
    EXPECT_EQ(Spans(), cut);
    Undo();  // the selection before X
    Undo();  // X
    EXPECT_EQ(Spans(), (std::vector<TMarks>{{200, 800}, {1000, 1400}}));
    Undo();
    Undo();
    EXPECT_EQ(Spans(), (std::vector<TMarks>{{200, 800}}));
    Undo();
    Undo();
    EXPECT_TRUE(Spans().empty());
    EXPECT_EQ(Marks(), TMarks(0, Length));
    EXPECT_TRUE(e.Segment->Waveform()->Segments().empty());
    for (int i = 0; i < 6; ++i)
        Redo();
    EXPECT_EQ(Spans(), cut);
}

TEST_F(History, AListReadFromASheetSplitAtSilencesOrRetitledUndoesAsOneStep)
{
    const TEditorParts e = Parts();
    e.FilePages->SetCurrentIndex(2);
    auto button = [&](const char* name) { return Page->findChild<QPushButton*>(QString::fromLatin1(name)); };
    const QString sheet = Folder.filePath(QStringLiteral("two.cue"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FILE \"x.mp3\" MP3\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
    file.close();
    Prompts->SheetAnswers = {sheet};
    button("ReadSheetButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    ASSERT_EQ(Spans().size(), 2u);

    // A title typed into its cell: while the cell is edited, Ctrl+Z is the cell's own.
    auto* table = Page->findChild<QTableWidget*>(QStringLiteral("SegmentList"));
    table->setFocus();
    table->setCurrentCell(1, 3);
    QTest::keyClick(table, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, QStringLiteral("Coda"));
    Undo();
    EXPECT_EQ(Spans().size(), 2u);
    QTest::keyClicks(cell, QStringLiteral("Coda"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over by a queued call
    ASSERT_EQ(Page->List().Items[1].Title, "Coda");
    Undo();
    EXPECT_EQ(Page->List().Items[1].Title, "");
    Undo();  // the choice of the row: the markers
    Undo();  // the sheet
    EXPECT_TRUE(Spans().empty());
    EXPECT_EQ(Marks(), TMarks(0, Length));

    // Silences: this file has none, so the list becomes the whole file; undone, empty again.
    button("SilencesButton")->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    ASSERT_EQ(Spans(), (std::vector<TMarks>{{0, Page->Duration()}}));
    Undo();
    EXPECT_TRUE(Spans().empty());
}

TEST_F(History, ATagFieldEditUndoesAsOneStep)
{
    const TEditorParts e = Parts();
    const TTimelineTexts t = BuiltInTimelineTexts();
    e.FilePages->SetCurrentIndex(1);
    ASSERT_TRUE(e.IncludeTagCheck->isChecked());
    const QString title = e.TitleEdit->text();
    e.TitleEdit->setFocus();
    e.TitleEdit->selectAll();
    QTest::keyClicks(e.TitleEdit, QStringLiteral("New name"));
    // While typing, Ctrl+Z is the field's own.
    Undo();
    EXPECT_NE(e.TitleEdit->text(), QStringLiteral("New name"));
    QTest::keyClick(e.TitleEdit, Qt::Key_End);
    e.TitleEdit->selectAll();
    QTest::keyClicks(e.TitleEdit, QStringLiteral("New name"));
    QTest::keyClick(e.TitleEdit, Qt::Key_Return);
    ASSERT_EQ(e.TitleEdit->text(), QStringLiteral("New name"));
    // Taken: the same key undoes the whole edit.
    Undo();
    EXPECT_EQ(e.TitleEdit->text(), title);
    EXPECT_EQ(Status(), t.Undone.arg(t.TagFieldChange));
    Redo();
    EXPECT_EQ(e.TitleEdit->text(), QStringLiteral("New name"));
    // The genre chosen, the include box cleared: each a step.
    const int genre = e.GenreCombo->currentIndex();
    e.GenreCombo->setFocus();
    QTest::keyClick(e.GenreCombo, Qt::Key_Down);
    ASSERT_NE(e.GenreCombo->currentIndex(), genre);
    e.IncludeTagCheck->click();
    ASSERT_FALSE(e.TitleEdit->isEnabled());
    Undo();
    EXPECT_TRUE(e.IncludeTagCheck->isChecked());
    EXPECT_TRUE(e.TitleEdit->isEnabled());
    Undo();
    EXPECT_EQ(e.GenreCombo->currentIndex(), genre);
    Undo();
    EXPECT_EQ(e.TitleEdit->text(), title);
}

TEST_F(History, OpeningAFileClearsTheHistory)
{
    const TEditorParts e = Parts();
    e.Segment->SetSelection(100, 900);
    Open(Fixture("cbr96_stereo_48k.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const TMarks whole(0, e.PositionBar->maximum());
    ASSERT_EQ(Marks(), whole);
    const QString status = Status();
    e.PositionBar->setFocus();
    Undo();
    EXPECT_EQ(Marks(), whole);
    EXPECT_EQ(Status(), status);
    // The new file's own changes undo as before.
    e.Segment->SetSelection(100, 900);
    Undo();
    EXPECT_EQ(Marks(), whole);
}
}
