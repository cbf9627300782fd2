// The segment list's work: adding the selection, choosing, saving every segment, cue
// sheets and silences. The list's own rules live in the segment page.
#include "EditorWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>

#include "BackgroundJob.h"
#include "BusyPanel.h"
#include "CueFile.h"
#include "CutRequest.h"
#include "FileNameBytes.h"
#include "JoinRequest.h"
#include "Mp3Cutter.h"
#include "Mp3Error.h"
#include "PieceName.h"
#include "PiecePlan.h"
#include "ReasonText.h"
#include "SameFile.h"
#include "ScopeExit.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "SegmentTexts.h"
#include "SilenceScan.h"
#include "TagPage.h"
#include "TimeText.h"
#include "Waveform.h"

namespace {

// Why the pieces cannot be written as named, before anything is: two share a name, or
// files of their names exist (listed), the source among them.
QString PiecesFaultText(const TPiecesRequest& request, const TSegmentTexts& t)
{
    // PiecesFault checks a list of requests; here it is a list of one, and an empty text tells
    // callers there is no fault.
    const TPiecesFault fault = PiecesFault({request});
    if (fault.Kind == TPiecesFaultKind::None)
        return {};
    if (fault.Kind == TPiecesFaultKind::SameName)
        return t.BadTemplate + QStringLiteral("{n}");
    QStringList existing;
    // For Exists every existing target is listed; any other kind names only its single Path, such
    // as the source among the targets.
    for (const std::string& path : fault.Kind == TPiecesFaultKind::Exists ? fault.Existing : std::vector{fault.Path})
        existing.append(FileNameText(path));
    // One path per line, joined with CR LF as the window's other messages are.
    return t.TargetExists + existing.join(QStringLiteral("\r\n"));
}

} // namespace

void TEditorWindow::ConnectSegmentPage()
{
    // Wraps a member handler into a slot that runs it through Guarded; AddClicked and the Insert
    // shortcut connect without it, since adding the selection only edits the list.
    auto guard = [this](void (TEditorWindow::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    // The page gets a function rather than values, so each call reads the tag page's fields as
    // they are at that moment.
    FSegmentPage->SetTagTexts([this] { return FTagPage->Values(); });
    // The timeline shows every segment.
    connect(FSegmentPage, &TSegmentPage::ListChanged, this, [this](const TSegmentList&, const TSegmentList& list) {
        // The old list is ignored; the waveform's spans are replaced whole with the new list's
        // start and end pairs, in list order.
        std::vector<std::pair<TWaveform::TMs, TWaveform::TMs>> spans;
        for (const TSegment& segment : list.Items)
            spans.emplace_back(segment.Start, segment.End);
        FSegment->Waveform()->SetSegments(std::move(spans));
    });
    connect(FSegmentPage, &TSegmentPage::AddClicked, this, &TEditorWindow::AddSelectionToSegments);
    // Choosing a segment in the list moves the bar's markers to it.
    connect(FSegmentPage, &TSegmentPage::Chosen, FSegment, &TSegmentBar::SetSelection);
    connect(FSegmentPage, &TSegmentPage::SaveAllClicked, this, guard(&TEditorWindow::SaveAllSegments));
    connect(FSegmentPage, &TSegmentPage::SaveJoinedClicked, this, guard(&TEditorWindow::SaveSegmentsJoined));
    connect(FSegmentPage, &TSegmentPage::ReadSheetClicked, this, guard(&TEditorWindow::ReadSegmentSheet));
    connect(FSegmentPage, &TSegmentPage::WriteSheetClicked, this, guard(&TEditorWindow::WriteSegmentSheet));
    connect(FSegmentPage, &TSegmentPage::SplitAtSilencesClicked, this,
            guard(&TEditorWindow::SplitSegmentsAtSilences));
    // Insert adds the selection wherever the focus is (no text field uses it).
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this,
            &TEditorWindow::AddSelectionToSegments);
}

void TEditorWindow::AddSelectionToSegments()
{
    // Nothing is added while busy or while the page holds no positive duration.
    if (!FBusy && FSegmentPage->Duration() > 0)
        FSegmentPage->AddSelection(FSegment->StartTime(), FSegment->EndTime());
}

void TEditorWindow::RemoveSelectionFromSegments()
{
    if (FBusy || FSegmentPage->Duration() <= 0)
        return;
    // The list is rebuilt without the stretch between the markers, bounded by the page's duration,
    // and set whole.
    FSegmentPage->SetList(WithoutStretch(FSegmentPage->List(), FSegment->StartTime(), FSegment->EndTime(),
                                         FSegmentPage->Duration()));
}

// Shared by the segment jobs: busy state, panel and play button are undone by the scope exits in
// reverse order, the play button first and EndBusy last.
TBackgroundJob::TOutcome TEditorWindow::RunSegmentJob(const QString& busyText,
                                                      const std::function<void(TJobProgress&)>& work)
{
    BeginBusy(busyText);
    const TScopeExit busy([this] { EndBusy(); });
    const TScopeExit hidePanel([this] { FBusyPanel->hide(); });
    // The player lets go of the source before the worker reads it, and no preview starts
    // meanwhile.
    StopPreview();
    const bool playable = FPlayButton->isEnabled();
    FPlayButton->setEnabled(false);
    const TScopeExit playAgain([this, playable] { FPlayButton->setEnabled(playable); });
    // An EMp3Error thrown by the work comes out of this call, which is why callers wrap it in try.
    return FJob->Run(work);
}

void TEditorWindow::SaveAllSegments()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    if (FBusy || FSegmentPage->List().Items.empty())
        return;
    // The template is checked before the folder dialog, so a bad template is told without asking
    // for a folder.
    if (const std::optional<std::string> fault = PieceNameFault(FSegmentPage->NameTemplate())) {
        ShowMessage(t.BadTemplate + QString::fromStdString(*fault), FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
        return;
    }
    const QString source = FileNameText(FMp3->Analysis().FileName);
    const QString folder = FPrompts->ChooseFolder(this, QFileInfo(source).absolutePath());
    if (folder.isEmpty())
        return;
    TPiecesAsk ask = FSegmentPage->PiecesAsk();
    ask.Tags = FTagPage->CutTags();
    // cleanPath drops trailing separators and dot parts before the folder becomes engine bytes;
    // the announcement later shows the folder as chosen.
    ask.Folder = FileNameBytes(QDir::cleanPath(folder));
    // Names and ranges are planned once, and the fault check below runs on that plan before
    // anything is written.
    const TPiecesRequest request = PlanPieces(ask, FMp3->Analysis(), FTagPage->Id3v2Source());
    if (const QString fault = PiecesFaultText(request, t); !fault.isEmpty()) {
        ShowMessage(fault, FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
        return;
    }
    std::vector<TCutOutcome> outcomes;
    std::size_t written = 0;
    std::optional<QString> whyNot;
    try {
        const TMp3Analysis& analysis = FMp3->Analysis();
        const TId3v2Source& id3v2 = FTagPage->Id3v2Source();
        if (RunSegmentJob(FMessages.Ms_Waiting, [&](TJobProgress& progress) {
                // The callback adds 1 for each piece saved and 0 otherwise, so a cancel after
                // three of five pieces announces 3.
                outcomes = CarryOutPieces(request, analysis, id3v2, &progress,
                                          [&](std::size_t, const TCutOutcome& o) { written += o.Saved.Saved(); });
            }) == TBackgroundJob::TOutcome::Cancelled) {
            Announce(t.SaveAllCancelled.arg(written));
            return;
        }
        // Only the last outcome is examined; when it was not saved its reason is shown, even if
        // earlier pieces were written.
        if (!outcomes.empty() && !outcomes.back().Saved.Saved())
            whyNot = ReasonText(outcomes.back().Saved);
    } catch (const EMp3Error& error) {
        whyNot = ReasonText(error);
    }
    if (whyNot) {
        ShowMessage(FMessages.Ms_NotSave + QStringLiteral("\r\n") + *whyNot,
                    FMessages.Ms_Error, TEditorPrompts::TIcon::Error);
        return;
    }
    Announce(t.SavedAll.arg(written).arg(folder));
}

void TEditorWindow::SaveSegmentsJoined()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    const std::vector<TSegment>& items = FSegmentPage->List().Items;
    if (FBusy || items.empty())
        return;
    const QString source = FileNameText(FMp3->Analysis().FileName);
    const QFileInfo sourceInfo(source);
    // The suggested name is JoinedName filled with the source's stem, in the source's folder.
    const QString name = FPrompts->ChooseSaveFile(this, sourceInfo.absolutePath(),
                                                  t.JoinedName.arg(FileNameText(FileNameStem(FMp3->Analysis().FileName))));
    if (name.isEmpty())
        return;
    if (IsSameFile(name, source)) {
        ShowMessage(FMessages.Ms_NotSaveName + name, FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
        return;
    }
    // The segments in the list's order, which keeps them apart and in time.
    TCutRequest request;
    request.Source = FMp3->Analysis().FileName;
    // Ranges are bounded by the file's length.
    request.Ranges = SegmentRanges(items, FMp3->Analysis().DurationMs);
    request.Mode = TCutMode::Exact;
    request.Tags = FTagPage->CutTags();
    request.Output = FileNameBytes(name);
    request.Overwrite = true; // the save dialog asked before replacing a file
    TJoinOutcome joined;
    std::optional<QString> whyNot;
    try {
        const TMp3Analysis& analysis = FMp3->Analysis();
        const TId3v2Source& id3v2 = FTagPage->Id3v2Source();
        if (RunSegmentJob(FMessages.Ms_Waiting, [&](TJobProgress& progress) {
                // Success is read from the join outcome's Cut.Saved, not from the job's outcome.
                joined = CarryOutJoin(request, analysis, id3v2, &progress);
            }) == TBackgroundJob::TOutcome::Cancelled) {
            Announce(FMessages.Ms_SaveCancelled);
            return;
        }
        if (!joined.Cut.Saved.Saved())
            whyNot = ReasonText(joined.Cut.Saved);
    } catch (const EMp3Error& error) {
        whyNot = ReasonText(error);
    }
    if (whyNot) {
        ShowMessage(FMessages.Ms_NotSave + QStringLiteral("\r\n") + *whyNot, FMessages.Ms_Error,
                    TEditorPrompts::TIcon::Error);
        return;
    }
    Announce(t.SavedJoined.arg(name, QString::fromStdString(MsToTimeText(joined.Cut.Saved.DurationMs))));
}

void TEditorWindow::ReadSegmentSheet()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    if (FBusy || FSegmentPage->Duration() <= 0)
        return;
    const std::string& sourceName = FMp3->Analysis().FileName;
    // Reading suggests no name and starts beside the source.
    const QString name = FPrompts->ChooseSheetFile(this, QFileInfo(FileNameText(sourceName)).absolutePath(), {}, false);
    if (name.isEmpty())
        return;
    // Reading gives either a sheet or a fault.
    const TCueFile cue = ReadCueFile(FileNameBytes(name));
    TCueFault fault = cue.Fault;
    if (cue.Sheet) {
        // The sheet's tracks become pieces within the file's duration, checked against the loaded
        // source's name.
        const TCuePieces pieces = CuePieces(*cue.Sheet, FSegmentPage->Duration(), sourceName);
        if (pieces.Fault.Kind == TCueFaultKind::None)
            FSegmentPage->SetList(ListOf(pieces.Pieces));
        // The pieces' fault replaces the read fault, with the sheet's path filled in so the reason
        // can name it.
        fault = pieces.Fault;
        fault.Path = FileNameBytes(name);
    }
    if (fault.Kind != TCueFaultKind::None)
        ShowMessage(t.NotSheet + QStringLiteral("\r\n") + ReasonText(fault), FMessages.Ms_Error,
                    TEditorPrompts::TIcon::Error);
}

void TEditorWindow::WriteSegmentSheet()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    if (FBusy || FSegmentPage->List().Items.empty())
        return;
    const std::string& sourceName = FMp3->Analysis().FileName;
    const QFileInfo source(FileNameText(sourceName));
    const QString name = FPrompts->ChooseSheetFile(this, source.absolutePath(),
                                                   FileNameText(FileNameStem(sourceName)) + QStringLiteral(".cue"), true);
    if (name.isEmpty())
        return;
    // Album and artist come from the tag fields as currently shown.
    const TTagValues tags = FTagPage->Values();
    std::optional<QString> whyNot;
    try {
        // The sheet is written on the window's thread, with no busy panel and no job to cancel.
        const TSaveResult saved =
            WriteCueFile(FileNameBytes(name),
                         CueSheetText(FSegmentPage->List().Items, sourceName, tags.Text(TTagField::Album),
                                      tags.Text(TTagField::Artist)),
                         sourceName);
        if (!saved.Saved())
            whyNot = ReasonText(saved);
    } catch (const EMp3Error& error) {
        whyNot = ReasonText(error);
    }
    if (whyNot) {
        ShowMessage(t.NotSheet + QStringLiteral("\r\n") + *whyNot, FMessages.Ms_Error,
                    TEditorPrompts::TIcon::Error);
        return;
    }
    Announce(t.SheetWritten.arg(name));
}

void TEditorWindow::SplitSegmentsAtSilences()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    if (FBusy || FSegmentPage->Duration() <= 0)
        return;
    const TMp3Analysis& analysis = FMp3->Analysis();
    const TSilenceSettings settings = FSegmentPage->Silence();
    std::vector<TMilliseconds> points;
    try {
        if (RunSegmentJob(t.Scanning, [&](TJobProgress& progress) {
                // The scan uses the page's silence settings over the file's timeline, on the
                // worker.
                points = FindSilences(analysis.FileName, analysis.Timeline, settings, nullptr, &progress);
            }) == TBackgroundJob::TOutcome::Cancelled)
            return;
    } catch (const EMp3Error& error) {
        ShowMessage(t.SilenceFailed + QStringLiteral("\r\n") + ReasonText(error), FMessages.Ms_Error,
                    TEditorPrompts::TIcon::Error);
        return;
    }
    // The whole list is replaced by pieces split at the found points, within the page's duration;
    // the count announced is that of the new list.
    FSegmentPage->SetList(SplitAt(points, FSegmentPage->Duration()));
    Announce(t.SilencesFound.arg(FSegmentPage->List().Items.size()));
}
