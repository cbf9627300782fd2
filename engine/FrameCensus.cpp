#include "FrameCensus.h"

#include "FileReader.h"
#include "FrameWalk.h"

TMilliseconds TFrameCensus::WholeMs() const
{
    return TicksToMs(DurationTicks);
}

TFrameCensus CountFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd)
{
    TFrameCensus census;
    TFrameWalk walk(source, audioStart, audioEnd);
    while (!walk.AtEnd()) {
        TFrameStep step = walk.SkipFrame();
        if (step.InfoFrame)
            ++census.InfoFrames;
        if (step.Bytes > 0) {
            ++census.AudioFrames;
            census.AudioBytes += step.Bytes;
            census.DurationTicks += step.Ticks;
        }
    }
    return census;
}

TFrameCensus CountFrames(const TMp3Analysis& analysis)
{
    if (!analysis.Valid)
        return {};
    TFileReader source(analysis.FileName);
    return CountFrames(source, analysis.AudioStart(), analysis.AudioEnd());
}
