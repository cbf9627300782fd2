/*
 * Walks the audio forward only as far as each request needs and keeps the last audio frame passed.
 * Later cuts resume from there instead of the first frame, and the frames passed are checked
 * against the first one's format.
 */
#include "FrameMarks.h"

#include "FileReader.h"
#include "FrameWalk.h"

TFrameMarker::TFrameMarker(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd)
    : FWalk(std::make_unique<TFrameWalk>(source, audioStart, audioEnd))
{
}

TFrameMarker::~TFrameMarker() = default;

TFrameMark TFrameMarker::MarkAtMost(std::int64_t index, std::int64_t ticks)
{
    // FNextIndex and FNextTicks belong to the next audio frame before it is walked over.
    while (!FWalk->AtEnd() && FNextIndex <= index && FNextTicks <= ticks) {
        const std::int64_t pos = FWalk->Position();
        const TFrameStep step = FWalk->SkipFrame();
        // Junk, tags and info frames return 0 bytes, so they take no index and no time.
        if (step.Bytes <= 0)
            continue;
        if (!FFormat.Valid)
            FFormat = step.Header;
        if (step.Header.Layer != 3 || !step.Header.AgreesWith(FFormat))
            FOneFormat = false;
        // Recorded before the counters advance, so the mark holds the walked frame's own index,
        // start and preceding ticks.
        FLast = {FNextIndex, pos, FNextTicks};
        ++FNextIndex;
        FNextTicks += step.Ticks;
    }
    return FLast;
}
