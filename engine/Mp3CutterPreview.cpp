#include "Mp3Cutter.h"

bool TMp3Cutter::PlayRange(TMilliseconds start, TMilliseconds end)
{
    if (!FAnalysis.Valid)
        return false;
    FPlayer->Close();
    FPlayer->SetFileName(FAnalysis.FileName);
    FPlayer->Open();
    FPlayer->SetPosition(start);
    FPlayer->SetEndPos(end);
    FPlayer->Play();
    return FPlayer->Mode() == TPlayerMode::Playing;
}

void TMp3Cutter::StopPlaying()
{
    FPlayer->Close();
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
