// Opening a file: analyse it and show its stream information and tag, or refuse it.
#include "EditorWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "BusyPanel.h"
#include "InfoPage.h"
#include "PictureButton.h"
#include "ScopeExit.h"
#include "EnvelopeWorker.h"
#include "SegmentBar.h"
#include "Id3v2Tag.h"
#include "Waveform.h"
#include "TagPage.h"
#include "Mp3Cutter.h"

void TEditorWindow::ChooseAndOpenFile()
{
    const QString path = FPrompts->ChooseOpenFile(this);
    if (!path.isEmpty())
        Open(path);
}

void TEditorWindow::OpenFile(const QString& path)
{
    Guarded([&] { Open(path); });
}

void TEditorWindow::Open(const QString& path)
{
    // A preview of the old file ends here, so no later tick re-enables its buttons; so
    // does the old file's picture.
    StopRunningPreview();
    FEnvelope->Cancel();
    ++FEnvelopeRun;
    FSegment->Waveform()->Clear();

    BeginBusy(FMessages.Ms_Opening);
    const TScopeExit busy([this] { EndBusy(); });
    const TScopeExit closing([this] {
        FSegment->ResetTimes();
        FBusyPanel->hide();
    });
    ClearForOpen(path);

    FMp3->AnalyseFile(path.toStdString());
    if (FMp3->Analysis().Valid) {
        ShowAnalysedFile();
        StartEnvelope(path);
    } else {
        ShowFileLoaded(false);
        Announce(path + QStringLiteral("  ") + FMessages.Ms_NotMP3);
        ShowMessage(path + QStringLiteral("\r\n") + FMessages.Ms_NotMP3, FMessages.Ms_Info,
                    TEditorPrompts::TIcon::Information);
    }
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
    FPlayButton->setEnabled(false);
    FStopButton->setEnabled(false);
    FSegment->Clear();
    FSaveButton->setEnabled(false);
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
    const int samplesPerFrame = info.Layer == 1 ? 384 : (info.Layer == 3 && info.MpegVersion != 1.0 ? 576 : 1152);
    FSegment->SetFrameDuration(info.SampleRate > 0 ? samplesPerFrame * 1000.0 / info.SampleRate : 0);
    FSaveButton->setEnabled(true);
    FSegment->ShowLength(info.DurationMs);
}

void TEditorWindow::ShowFileLoaded(bool loaded)
{
    FLoadedIcon->setVisible(loaded);
    FNoFileIcon->setVisible(!loaded);
}
