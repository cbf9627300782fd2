#include "FrameCensus.h"

#include "FileReader.h"
#include "FrameWalk.h"

TFrameCensus CountFrames(const TMp3DataInfo& info)
{
    TFrameCensus census;
    if (!info.Valid)
        return census;
    TFileReader source(info.FileName);
    TFrameWalk walk(source, std::int64_t{info.ID3v2Size} + info.ZeroPadding,
                    info.FileSize - info.ID3v1Size - info.APESize);
    while (!walk.AtEnd()) {
        TFrameStep step = walk.SkipFrame();
        if (step.InfoFrame)
            ++census.InfoFrames;
        if (step.Bytes > 0) {
            ++census.AudioFrames;
            census.AudioBytes += step.Bytes;
            census.DurationMs += step.Ms;
        }
    }
    return census;
}
