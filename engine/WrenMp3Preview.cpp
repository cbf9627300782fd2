/*
 * Drives the preview through the player: PlayRange closes and reopens the file before each play,
 * StopPlaying closes it, and PlayPosition gives -1 unless sound is playing.
 */
#include "WrenMp3.h"

bool TWrenMP3::PlayRange(std::int64_t start, std::int64_t end)
{
    if (!DataInfo.Valid)
        return false;
    FPlayer->Close();
    FPlayer->SetFileName(DataInfo.FileName);
    FPlayer->Open();
    // The player counts in 32-bit milliseconds.
    FPlayer->SetPosition(static_cast<std::int32_t>(start));
    FPlayer->SetEndPos(static_cast<std::int32_t>(end));
    FPlayer->Play();
    // Play returns at once, so the mode read right after shows whether playing began.
    return FPlayer->Mode() == TPlayerMode::Playing;
}

void TWrenMP3::StopPlaying()
{
    FPlayer->Close();
}

std::int64_t TWrenMP3::PlayPosition()
{
    if (FPlayer->Mode() == TPlayerMode::Playing)
        return FPlayer->Position();
    return -1;
}

bool TWrenMP3::IsStopped()
{
    return FPlayer->Mode() == TPlayerMode::Stopped;
}
