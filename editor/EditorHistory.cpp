// Undo and redo of the user's changes to the markers, the segment list and the tag fields,
// and the markers and segments remembered for a file from one opening to the next.
#include "EditorWindow.h"
#include "StatusLine.h"

#include "Mp3Cutter.h"
#include "PieceName.h"
#include "ScopeExit.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "TagPage.h"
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
    if (FRestoringWork)
        return;
    TWorkState now = CurrentWork();
    if (now == FSettledWork)
        return;
    FHistory.Record(FSettledWork, now);
    FSettledWork = std::move(now);
}

void TEditorWindow::UndoWork()
{
    if (FSegment->StartDrag().Dragging || FSegment->EndDrag().Dragging)
        return;
    // A change not yet noted is the one undone.
    NoteWork();
    const TWorkState undone = FSettledWork;
    if (const std::optional<TWorkState> before = FHistory.Undo()) {
        RestoreWork(*before);
        FStatusLine->Announce(BuiltInTimelineTexts().Undone.arg(ChangeName(*before, undone)));
    }
}

void TEditorWindow::RedoWork()
{
    if (FSegment->StartDrag().Dragging || FSegment->EndDrag().Dragging)
        return;
    const TWorkState before = FSettledWork;
    if (const std::optional<TWorkState> after = FHistory.Redo()) {
        RestoreWork(*after);
        FStatusLine->Announce(BuiltInTimelineTexts().Redone.arg(ChangeName(before, *after)));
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
            FSegmentPage->SetNameTemplate(work->NameTemplate);
            const TSegmentList list = RestoredList(work->Segments, FSegmentPage->Duration());
            RestoreWork(TWorkState{work->Start, work->End, list, FTagPage->Snapshot()});
            const TTimelineTexts t = BuiltInTimelineTexts();
            const QString start = TimeText(FSegment->StartTime()), end = TimeText(FSegment->EndTime());
            FStatusLine->Announce(list.Items.empty() ? t.WorkRestored.arg(start, end)
                                        : t.WorkRestoredWithSegments.arg(start, end).arg(list.Items.size()));
        }
    }
    FSettledWork = CurrentWork();
}

void TEditorWindow::RememberWork()
{
    if (FWorkFile)
    {
        // The default template is not remembered: a file keeps only what was typed for it.
        const std::string nameTemplate = FSegmentPage->NameTemplate();
        FRemembered.Remember(TFileWork{*FWorkFile, FSegment->StartTime(), FSegment->EndTime(),
                                       FSegmentPage->List().Items,
                                       nameTemplate == DefaultPieceName ? std::string() : nameTemplate},
                             FSegment->PositionMaximum());
    }
}

void TEditorWindow::SaveRememberedWork()
{
    RememberWork();
    // Lost work is only a convenience lost; a folder that takes no file has already been
    // named by the settings file's message.
    WriteRememberedWork(RememberedWorkFileName(), FRemembered);
}
