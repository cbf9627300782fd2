#include "Mp3Cutter.h"

#include <algorithm>

namespace {

// The player plays every audio frame; the timeline leaves out what a gapless player skips
// at the start (the encoder's and the decoder's delay). Times handed to the player are
// shifted by that lead rounded up, times read back from it by the lead rounded down, so
// that the player's own rounding to samples never shows a position before the start.
TMilliseconds LeadMs(const TMp3Analysis& analysis, bool roundUp)
{
    const TGaplessTimeline& t = analysis.Timeline;
    return roundUp ? SamplesToMsRoundedUp(t.RawStart, t.SampleRate) : MsOfSample(t.RawStart, t.SampleRate);
}

} // namespace

bool TMp3Cutter::PlayRange(TMilliseconds start, TMilliseconds end)
{
    if (!FAnalysis.Valid)
        return false;
    FPlayer->SetFileName(FAnalysis.FileName);
    FPlayer->Open();
    const TMilliseconds lead = LeadMs(FAnalysis, true);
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
        return std::max<TMilliseconds>(0, FPlayer->Position() - LeadMs(FAnalysis, false));
    return -1;
}

bool TMp3Cutter::IsStopped()
{
    return FPlayer->Mode() == TPlayerMode::Stopped;
}
