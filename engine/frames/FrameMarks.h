#pragma once
#include <cstdint>
#include <memory>

#include "FrameHeader.h"

class TFileReader;
class TFrameWalk;

// A place a walk reached: the audio frame numbered Index (from 0) starts at Pos, and the
// audio frames before it last Ticks. Pos -1 knows no place: walk from the first frame.
struct TFrameMark {
    std::int64_t Index = 0;
    std::int64_t Pos = -1;
    std::int64_t Ticks = 0;
    bool Known() const { return Pos >= 0; }
};

// Walks a source's audio once, forward, and marks frames on the way, so that many cuts
// made in order each start their walk near their start instead of at the first frame.
class TFrameMarker {
public:
    TFrameMarker(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd);
    ~TFrameMarker();

    // The last audio frame whose index is at most index and whose start is at most ticks
    // (none before the first frame); the walk never goes back, so later calls ask for
    // later places.
    TFrameMark MarkAtMost(std::int64_t index, std::int64_t ticks);
    // Every audio frame walked so far is layer 3 and agrees with the first one's format.
    bool OneLayer3Format() const { return FOneFormat; }

private:
    std::unique_ptr<TFrameWalk> FWalk;
    TFrameMark FLast;
    std::int64_t FNextIndex = 0;
    std::int64_t FNextTicks = 0;
    TFrameHeader FFormat;
    bool FOneFormat = true;
};
