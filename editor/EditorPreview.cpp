// Listening to the loaded file from the start marker, the end marker or the thumb.
#include "EditorWindow.h"
#include "StatusLine.h"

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

// The three choices of the dialog play on to the end of the file, not just to the end marker.
void TEditorWindow::PlayFromStartMarker() { StartPreviewFrom(FSegment->StartTime(), FSegment->PositionMaximum(), true); }
void TEditorWindow::PlayFromEndMarker() { StartPreviewFrom(FSegment->EndTime(), FSegment->PositionMaximum(), true); }
void TEditorWindow::PlayFromCurrentPosition()
{
    StartPreviewFrom(FSegment->Position(), FSegment->PositionMaximum(), false);
}

void TEditorWindow::PlayOrStopSelection()
{
    if (FStopButton->isEnabled()) {
        StopPreview();
        return;
    }
    if (!FPlayButton->isEnabled() || FSegment->EndTime() <= FSegment->StartTime())
        return;
    StartPreviewFrom(FSegment->StartTime(), FSegment->EndTime(), true);
}

bool TEditorWindow::StartPreviewFrom(TMilliseconds from, TMilliseconds to, bool moveThumb)
{
    if (from >= FMp3->Analysis().DurationMs)
        return false;
    if (!FMp3->PlayRange(from, to))
        return false;
    SetPreviewing(true);
    if (moveThumb)
        FSegment->SetPosition(from);
    FPreviewTimer->start();
    return true;
}

void TEditorWindow::SetPreviewing(bool previewing)
{
    // The button that comes on first, so the focus of the one going off moves to it.
    const bool playHadFocus = FPlayButton->hasFocus();
    const bool stopHadFocus = FStopButton->hasFocus();
    FStopButton->setEnabled(previewing);
    FPlayButton->setEnabled(!previewing);
    FSegment->SetPositionEnabled(!previewing);
    FSaveButton->setEnabled(!previewing);
    if (previewing && playHadFocus)
        FStopButton->setFocus(Qt::TabFocusReason);
    else if (!previewing && stopHadFocus)
        FPlayButton->setFocus(Qt::TabFocusReason);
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
        FStatusLine->Announce(FMessages.Ms_PreviewEnded, false);
    }
    const TMilliseconds position = FMp3->PlayPosition();
    if (position >= 0) {
        FSegment->SetPosition(position);
        FSegment->FollowPosition();
    }
}
