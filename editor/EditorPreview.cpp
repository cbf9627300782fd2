// Listening to the loaded file from the start marker, the end marker or the thumb.
#include "EditorWindow.h"

#include <QPushButton>
#include <QTimer>

#include "PictureButton.h"
#include "SegmentBar.h"
#include "Mp3Cutter.h"

void TEditorWindow::ChoosePreviewStart()
{
    switch (FPrompts->AskPlayStart(this)) {
    case 0: PlayFromStartMarker(); break;
    case 1: PlayFromEndMarker(); break;
    case 2: PlayFromCurrentPosition(); break;
    default: break;
    }
}

void TEditorWindow::PlayFromStartMarker() { StartPreviewFrom(FSegment->StartTime(), true); }
void TEditorWindow::PlayFromEndMarker() { StartPreviewFrom(FSegment->EndTime(), true); }
void TEditorWindow::PlayFromCurrentPosition() { StartPreviewFrom(FSegment->Position(), false); }

bool TEditorWindow::StartPreviewFrom(TMilliseconds from, bool moveThumb)
{
    // Every preview plays on to the end of the file, not just to the end marker.
    if (from >= FMp3->Analysis().DurationMs)
        return false;
    if (!FMp3->PlayRange(from, FSegment->PositionMaximum()))
        return false;
    SetPreviewing(true);
    if (moveThumb)
        FSegment->SetPosition(from);
    FPreviewTimer->start();
    return true;
}

void TEditorWindow::SetPreviewing(bool previewing)
{
    FSegment->SetPositionEnabled(!previewing);
    FPlayButton->setEnabled(!previewing);
    FStopButton->setEnabled(previewing);
    FSaveButton->setEnabled(!previewing);
}

void TEditorWindow::StopPreview()
{
    FMp3->StopPlaying();
    FPreviewTimer->stop();
    SetPreviewing(false);
}

void TEditorWindow::FollowPreview()
{
    if (FMp3->IsStopped()) {
        FPreviewTimer->stop();
        SetPreviewing(false);
    }
    const TMilliseconds position = FMp3->PlayPosition();
    if (position >= 0)
        FSegment->SetPosition(position);
}
