// Undo and redo of the user's changes to the markers, the segment list and the tag fields,
// and the markers and segments remembered for a file from one opening to the next.
#include "EditorWindow.h"

#include <QShortcut>

#include "KeyListTexts.h"
#include "Mp3Cutter.h"
#include "ScopeExit.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "TagPage.h"
#include "TextFieldUndo.h"
#include "TimeText.h"
#include "TimelineTexts.h"

namespace {
QString ChangeName(const TWorkState& before, const TWorkState& after)
{
    const TTimelineTexts t = BuiltInTimelineTexts();
    if (before.Segments.Items != after.Segments.Items)
        return t.SegmentListChange;
    if (before.Start != after.Start)
        return before.End != after.End ? t.MoveMarkersChange : t.MoveStartChange;
    return before.End != after.End ? t.MoveEndChange : t.TagFieldChange;
}

QString TimeText(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }
}

void TEditorWindow::ConnectHistory()
{
    // The keys as the key list names them (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z).
    const TKeyNames names = BuiltInKeyNames();
    const auto sequences = [](const QStringList& texts) {
        QList<QKeySequence> out;
        for (const QString& text : texts)
            out.append(QKeySequence::fromString(text, QKeySequence::PortableText));
        return out;
    };
    const QList<QKeySequence> undoKeys = sequences({names.Undo});
    const QList<QKeySequence> redoKeys = sequences(names.Redo);
    // The keys act wherever the focus is; a text field keeps them only while it holds a
    // typed edit of its own not yet taken, which they undo letter by letter as usual. Once
    // the edit is taken (Enter, leaving the field) they undo it as one of the window's steps.
    new TTextFieldUndo(this, undoKeys, redoKeys);
    for (const QKeySequence& key : undoKeys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { Guarded([this] { UndoWork(); }); });
    for (const QKeySequence& key : redoKeys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { Guarded([this] { RedoWork(); }); });

    connect(FSegment, &TSegmentBar::MarkersSettled, this, &TEditorWindow::NoteWork);
    connect(FTagPage, &TTagPage::Edited, this, &TEditorWindow::NoteWork);
    connect(FSegmentPage, &TSegmentPage::ListChanged, this, [this](const TSegmentList& before, const TSegmentList& after) {
        // Choosing a segment changes nothing by itself; the markers it moves are the step.
        if (before.Items != after.Items)
            NoteWork();
    });
}

TWorkState TEditorWindow::CurrentWork() const
{
    return TWorkState{FSegment->StartTime(), FSegment->EndTime(), FSegmentPage->List(), FTagPage->Snapshot()};
}

void TEditorWindow::RestoreWork(const TWorkState& work)
{
    FRestoringWork = true;
    const TScopeExit restored([this] {
        FRestoringWork = false;
        FSettledWork = CurrentWork();
    });
    FSegment->SetSelection(work.Start, work.End);
    FSegmentPage->SetList(work.Segments);
    FTagPage->Restore(work.Tags);
}

void TEditorWindow::NoteWork()
{
    // An open sets up its file's work itself; a restore is no new step.
    if (FRestoringWork || FBusy)
        return;
    TWorkState now = CurrentWork();
    if (now == FSettledWork)
        return;
    FHistory.Record(FSettledWork, now);
    FSettledWork = std::move(now);
}

void TEditorWindow::UndoWork()
{
    if (FBusy || FSegment->StartDrag().Dragging || FSegment->EndDrag().Dragging)
        return;
    // A change not yet noted is the one undone.
    NoteWork();
    const TWorkState undone = FSettledWork;
    if (const std::optional<TWorkState> before = FHistory.Undo()) {
        RestoreWork(*before);
        Announce(BuiltInTimelineTexts().Undone.arg(ChangeName(*before, undone)));
    }
}

void TEditorWindow::RedoWork()
{
    if (FBusy || FSegment->StartDrag().Dragging || FSegment->EndDrag().Dragging)
        return;
    const TWorkState before = FSettledWork;
    if (const std::optional<TWorkState> after = FHistory.Redo()) {
        RestoreWork(*after);
        Announce(BuiltInTimelineTexts().Redone.arg(ChangeName(before, *after)));
    }
}

void TEditorWindow::BeginFileWork()
{
    FHistory.Clear();
    FWorkFile.reset();
    const TMp3Analysis& info = FMp3->Analysis();
    if (info.Valid && info.HoldsAudio()) {
        FWorkFile = StampOf(info.FileName);
        if (const std::optional<TFileWork> work = FRemembered.Find(*FWorkFile)) {
            const TSegmentList list = RestoredList(work->Segments, FSegmentPage->Duration());
            RestoreWork(TWorkState{work->Start, work->End, list, FTagPage->Snapshot()});
            const TTimelineTexts t = BuiltInTimelineTexts();
            const QString start = TimeText(FSegment->StartTime()), end = TimeText(FSegment->EndTime());
            Announce(list.Items.empty() ? t.WorkRestored.arg(start, end)
                                        : t.WorkRestoredWithSegments.arg(start, end).arg(list.Items.size()));
        }
    }
    FSettledWork = CurrentWork();
}

void TEditorWindow::RememberWork()
{
    if (FWorkFile)
        FRemembered.Remember(TFileWork{*FWorkFile, FSegment->StartTime(), FSegment->EndTime(), FSegmentPage->List().Items},
                             FSegment->PositionMaximum());
}

void TEditorWindow::SaveRememberedWork()
{
    RememberWork();
    // Lost work is only a convenience lost; a folder that takes no file has already been
    // named by the settings file's message.
    WriteRememberedWork(RememberedWorkFileName(), FRemembered);
}
