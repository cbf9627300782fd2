// Listening to the loaded file from the start marker, the end marker or the thumb.
#include "UnitMP3Editor.h"

#include <QPushButton>
#include <QTimer>

#include "PictureButton.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

void TFrmMP3Editor::BtnPlayStartClick()
{
    switch (FPrompts->AskPlayStart(this)) {
    case 0: PlayFromStartMarker(); break;
    case 1: PlayFromEndMarker(); break;
    case 2: PlayFromCurrentPosition(); break;
    default: break;
    }
}

void TFrmMP3Editor::PlayFromStartMarker() { StartPreviewFrom(FStartTime, true); }
void TFrmMP3Editor::PlayFromEndMarker() { StartPreviewFrom(FEndTime, true); }
void TFrmMP3Editor::PlayFromCurrentPosition() { StartPreviewFrom(TrackBarPos->value(), false); }

bool TFrmMP3Editor::StartPreviewFrom(std::int64_t from, bool moveThumb)
{
    // Every preview plays on to the end of the file, not just to the end marker.
    if (from >= FMp3->Analysis().DurationMs)
        return false;
    if (!FMp3->PlayRange(from, TrackBarPos->maximum()))
        return false;
    SetPreviewing(true);
    if (moveThumb)
        TrackBarPos->setValue(static_cast<int>(from));
    TimerPos->start();
    return true;
}

void TFrmMP3Editor::SetPreviewing(bool previewing)
{
    TrackBarPos->setEnabled(!previewing);
    BtnPlayStart->setEnabled(!previewing);
    BtnStop->setEnabled(previewing);
    BtnSaveMp3->setEnabled(!previewing);
}

void TFrmMP3Editor::BtnStopClick()
{
    FMp3->StopPlaying();
    TimerPos->stop();
    SetPreviewing(false);
}

void TFrmMP3Editor::TimerPosTimer()
{
    if (FMp3->IsStopped()) {
        TimerPos->stop();
        SetPreviewing(false);
    }
    const std::int64_t position = FMp3->PlayPosition();
    if (position >= 0)
        TrackBarPos->setValue(static_cast<std::int32_t>(position));
}
