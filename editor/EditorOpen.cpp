// Opening a file: analyse it and show its stream information and tag, or refuse it.
#include "EditorWindow.h"
#include "FileNameBytes.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "BackgroundJob.h"
#include "BusyPanel.h"
#include "InfoPage.h"
#include "OutsideFiles.h"
#include "PictureButton.h"
#include "ReasonText.h"
#include "ScopeExit.h"
#include "EnvelopeWorker.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "Id3v2Tag.h"
#include "TempLeftovers.h"
#include "Waveform.h"
#include "TagPage.h"
#include "Mp3Cutter.h"

// The folder a file was last opened from, else the user's music folder, else home.
QString TEditorWindow::OpenDialogFolder() const
{
    for (const QString& folder : {FSettings.OpenFolder, QStandardPaths::writableLocation(QStandardPaths::MusicLocation)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void TEditorWindow::ChooseAndOpenFile()
{
    // One open or save at a time; the window answers meanwhile.
    if (FBusy)
        return;
    const QString path = FPrompts->ChooseOpenFile(this, OpenDialogFolder());
    if (!path.isEmpty())
        Open(path);
}

void TEditorWindow::OpenFile(const QString& path)
{
    // A closed window has let its engine go.
    if (!FClosed && !FBusy)
        Guarded([&] { Open(path); });
}

void TEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only what the open dialog would give is taken, and not while an open or a save runs.
    if (!FBusy && !DroppedMp3File(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TEditorWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedMp3File(event->mimeData());
    if (FBusy || path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop ends first, so its source is not kept waiting while the file is analysed.
    QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

void TEditorWindow::Open(const QString& path)
{
    // A preview of the old file ends here, so no later tick re-enables its buttons; so
    // does the old file's picture.
    StopRunningPreview();
    // The work on the file being left is kept for its next opening.
    RememberWork();
    FEnvelope->Cancel();
    FDetail->Cancel();
    ++FEnvelopeRun;
    ++FDetailRun;
    FSegment->ClearPeaks();
    // The next open dialog starts where this file lies, in this run and the next.
    FSettings.OpenFolder = QFileInfo(path).absolutePath();
    // Where the window works: a killed save's temporary files there go now.
    RemoveTempLeftoversOnce(FileNameBytes(FSettings.OpenFolder));

    BeginBusy(FMessages.Ms_Opening);
    const TScopeExit busy([this] { EndBusy(); });
    // Once the markers are reset below: the new file's history, its remembered work back.
    const TScopeExit work([this] { BeginFileWork(); });
    const TScopeExit closing([this] {
        FSegment->ResetTimes();
        FBusyPanel->hide();
    });
    ClearForOpen(path);

    // Until the analysis is done the engine holds the file's name alone, no file to play
    // or cut; the analysis runs on the worker and is handed over once complete.
    const std::string name = FileNameBytes(path);
    TMp3Analysis unread;
    unread.FileName = name;
    FMp3->KeepAnalysis(unread);
    TMp3Analysis analysed;
    if (FJob->Run([&](TJobProgress& progress) { analysed = AnalyseMp3File(name, &progress); }) ==
        TBackgroundJob::TOutcome::Cancelled) {
        Announce(FMessages.Ms_OpenCancelled.arg(path));
        return;
    }
    const TMp3Analysis& info = FMp3->KeepAnalysis(std::move(analysed));
    if (!info.Valid)
        RefuseFile(path + QStringLiteral("\r\n") + FMessages.Ms_NotMP3, path + QStringLiteral("  ") + FMessages.Ms_NotMP3);
    else if (!info.HoldsAudio()) {
        // Nothing to hear or cut: the engine's own words, not a decoder's error later on.
        const QString reason = NoAudioReasonText(path);
        RefuseFile(reason, reason);
    } else {
        ShowAnalysedFile();
        StartEnvelope();
    }
}

void TEditorWindow::RefuseFile(const QString& message, const QString& status)
{
    Announce(status);
    ShowMessage(message, FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
}

void TEditorWindow::StopRunningPreview()
{
    if (!FPreviewTimer->isActive())
        return;
    FPreviewTimer->stop();
    FMp3->StopPlaying();
}

void TEditorWindow::ClearForOpen(const QString& path)
{
    FStatusLine->setText(path);
    FTagPage->Clear();
    FInfoPage->Clear();
    FSegmentPage->Clear();
    FPlayButton->setEnabled(false);
    FStopButton->setEnabled(false);
    FSegment->Clear();
    FSaveButton->setEnabled(false);
    // Until the new file proves good: an open that fails leaves no file loaded.
    ShowFileLoaded(false);
}

void TEditorWindow::ShowAnalysedFile()
{
    const TMp3Analysis& info = FMp3->Analysis();
    FTagPage->ShowTags(info.ID3v1Size > 0, info.Tag, TId3v2Source::FromFile(info.FileName));
    FInfoPage->Show(info);
    FPlayButton->setEnabled(true);
    FStopButton->setEnabled(false);
    ShowFileLoaded(true);
    // One frame of the file: how far a marker steps by the keyboard.
    FSegment->SetFrameDuration(info.Timeline.FrameDurationMs());
    FSaveButton->setEnabled(true);
    FSegment->ShowLength(info.DurationMs);
    FSegmentPage->ShowFile(info.DurationMs, info.FileName);
}

void TEditorWindow::ShowFileLoaded(bool loaded)
{
    FLoadedIcon->setVisible(loaded);
    FNoFileIcon->setVisible(!loaded);
}
