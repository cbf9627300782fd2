#include "Mp3Cutter.h"

#include <algorithm>

namespace {

// The player plays every audio frame; the timeline leaves out what a gapless player skips
// at the start (the encoder's and the decoder's delay). Times handed to the player and
// read back from it are shifted by that lead, to the millisecond.
TMilliseconds LeadMs(const TMp3Analysis& analysis)
{
    const TGaplessTimeline& t = analysis.Timeline;
    return t.SampleRate > 0 ? (t.RawStart * 1000 + t.SampleRate / 2) / t.SampleRate : 0;
}

} // namespace

bool TMp3Cutter::PlayRange(TMilliseconds start, TMilliseconds end)
{
    if (!FAnalysis.Valid)
        return false;
    FPlayer->SetFileName(FAnalysis.FileName);
    FPlayer->Open();
    const TMilliseconds lead = LeadMs(FAnalysis);
    // The end of the timeline leaves the encoder's padding unheard.
    FPlayer->SetPosition(start + lead);
    FPlayer->SetEndPos(lead > 0 ? std::min(end, FAnalysis.DurationMs) + lead : end);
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
        return std::max<TMilliseconds>(0, FPlayer->Position() - LeadMs(FAnalysis));
    return -1;
}

bool TMp3Cutter::IsStopped()
{
    return FPlayer->Mode() == TPlayerMode::Stopped;
}
