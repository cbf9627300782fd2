// Saving the segment between the markers as a new file, with or without a tag.
#include "EditorWindow.h"

#include <QFileInfo>
#include <QPushButton>
#include <optional>
#include <string>

#include "BackgroundJob.h"
#include "BusyPanel.h"
#include "CutRequest.h"
#include "FileNameBytes.h"
#include "SameFile.h"
#include "ReasonText.h"
#include "ScopeExit.h"
#include "SegmentBar.h"
#include "SegmentFileName.h"
#include "TagPage.h"
#include "TimeText.h"
#include "Mp3Cutter.h"

void TEditorWindow::SaveSegmentAs()
{
    if (FBusy)
        return;
    // The dialog starts beside the source and suggests a name of its own for the segment.
    const QString source = FileNameText(FMp3->Analysis().FileName);
    const QString name = FPrompts->ChooseSaveFile(
        this, QFileInfo(source).absolutePath(),
        SuggestedSegmentName(source, FSegment->StartTime(), FSegment->EndTime()));
    if (name.isEmpty())
        return;
    // Never write over the loaded file, whatever spelling or link leads to it.
    if (IsSameFile(name, source)) {
        ShowMessage(FMessages.Ms_NotSaveName + name, FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
        return;
    }

    BeginBusy(FMessages.Ms_Waiting);
    const TScopeExit busy([this] { EndBusy(); });
    TSaveResult saved;
    std::optional<QString> whyNot;
    bool cancelled = false;
    {
        const TScopeExit hidePanel([this] { FBusyPanel->hide(); });
        // The player lets go of the source before the engine reads it, and no preview
        // starts while the worker reads it; the save takes what is set now, whatever the
        // markers and the tag fields become meanwhile.
        FMp3->StopPlaying();
        const bool playable = FPlayButton->isEnabled();
        FPlayButton->setEnabled(false);
        const TScopeExit playAgain([this, playable] { FPlayButton->setEnabled(playable); });
        TCutRequest request;
        request.Source = FMp3->Analysis().FileName;
        request.Ranges = {TTimeRange{FSegment->StartTime(), FSegment->EndTime()}};
        request.Mode = TCutMode::Exact;
        request.Tags = FTagPage->CutTags();
        request.Output = FileNameBytes(name);
        request.Overwrite = true; // the save dialog asked before replacing a file
        const TId3v2Source& id3v2 = FTagPage->Id3v2Source();
        const TMp3Analysis& analysis = FMp3->Analysis();
        try {
            cancelled = FJob->Run([&](TJobProgress& progress) {
                saved = CarryOutCut(request, analysis, id3v2, &progress).Saved;
            }) == TBackgroundJob::TOutcome::Cancelled;
            if (!cancelled && !saved.Saved())
                whyNot = ReasonText(saved);
        } catch (const EMp3Error& error) {
            // A save that fails midway (no space left, a read error) is told as a refusal is.
            whyNot = ReasonText(error);
        }
    }
    if (cancelled) {
        Announce(FMessages.Ms_SaveCancelled);
        return;
    }
    // The window's own message, then the engine's or the system's reason in its words.
    if (whyNot) {
        ShowMessage(FMessages.Ms_NotSave + QStringLiteral("\r\n") + *whyNot,
                    FMessages.Ms_Error, TEditorPrompts::TIcon::Error);
        return;
    }
    Announce(FMessages.Ms_Saved.arg(name, QString::fromStdString(MsToTimeText(saved.DurationMs))));
}
