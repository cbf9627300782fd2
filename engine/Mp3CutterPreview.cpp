#include "Mp3Cutter.h"

bool TMp3Cutter::PlayRange(TMilliseconds start, TMilliseconds end)
{
    if (!FAnalysis.Valid)
        return false;
    FPlayer->SetFileName(FAnalysis.FileName);
    FPlayer->Open();
    FPlayer->SetPosition(start);
    FPlayer->SetEndPos(end);
    FPlayer->Play();
    return FPlayer->Mode() == TPlayerMode::Playing;
}

void TMp3Cutter::StopPlaying()
{
    // The file stays open: the next Play of it need not read it through again.
    FPlayer->Stop();
}

TMilliseconds TMp3Cutter::PlayPosition()
{
    if (FPlayer->Mode() == TPlayerMode::Playing)
        return FPlayer->Position();
    return -1;
}

bool TMp3Cutter::IsStopped()
{
    return FPlayer->Mode() == TPlayerMode::Stopped;
}
