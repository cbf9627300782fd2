/*
 * Walks the audio frames that a cut from the start would copy and sums their count, bytes and
 * ticks. The tick total becomes milliseconds either through TicksToMs or rounded up to the next
 * whole millisecond.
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
    // Ceiling division: any ticks past a whole millisecond count as one more, so a total of one
    // tick gives 1 ms.
    return (DurationTicks + TicksPerMs - 1) / TicksPerMs;
}

TFrameCensus CountFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd)
{
    TFrameCensus census;
    TFrameWalk walk(source, audioStart, audioEnd);
    while (!walk.AtEnd()) {
        // Taken before the step, because every step moves the walk forward; the frame's header is
        // read back from here.
        const std::int64_t pos = walk.Position();
        TFrameStep step = walk.SkipFrame();
        if (step.InfoFrame)
            ++census.InfoFrames;
        if (step.Bytes > 0) {
            std::uint8_t head[4];
            const TFrameHeader header =
                source.ReadAt(pos, head, 4) == 4 ? TFrameHeader::Decode(head) : TFrameHeader{};
            if (census.AudioFrames == 0)
                census.FirstAudio = header;
            else if (!header.AgreesWith(census.FirstAudio))
                census.OneFormat = false;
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
