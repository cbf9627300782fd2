/*
 * Walks a file's audio once and gathers everything a cut of the whole file needs. In that one pass
 * it records the counts, the exact duration in ticks, whether format and bitrate stay the same, a
 * sparse frame index and the map of stretches.
 */
#include "FrameCensus.h"

#include "FileReader.h"
#include "FrameWalk.h"

TMilliseconds TFrameCensus::WholeMs() const
{
    return TicksToMs(DurationTicks);
}

TMilliseconds TFrameCensus::WholeMsRoundedUp() const
{
    return TicksToMsRoundedUp(DurationTicks);
}

TFrameCensus CountFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd)
{
    TFrameCensus census;
    TFrameWalk walk(source, audioStart, audioEnd);
    while (!walk.AtEnd()) {
        const std::int64_t pos = walk.Position();
        const TFrameStep step = walk.SkipFrame();
        if (step.InfoFrame)
            ++census.InfoFrames;
        if (step.Bytes > 0) {
            if (census.AudioFrames == 0)
                census.FirstAudio = step.Header;
            else if (!step.Header.AgreesWith(census.FirstAudio))
                census.OneFormat = false;
            // The index entry takes the frame number and the ticks before this frame. It must
            // therefore be added before AudioFrames and DurationTicks advance below.
            census.Index.Add({census.AudioFrames, pos, census.DurationTicks}, step.Header);
            census.Runs.Add(pos, step.Bytes);
            // The first frame always matches its own bitrate, so only a later frame with another
            // bitrate clears OneBitrate.
            if (step.Header.Bitrate != census.FirstAudio.Bitrate)
                census.OneBitrate = false;
            ++census.AudioFrames;
            census.AudioBytes += step.Bytes;
            census.DurationTicks += step.Ticks;
        }
    }
    return census;
}
