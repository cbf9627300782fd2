#pragma once
#include <cstdint>
#include <vector>

#include "Milliseconds.h"

class TFileReader;
class TSafeOutput;

// A stretch of the source's time: [Start, End).
struct TTimeRange {
    TMilliseconds Start = 0;
    TMilliseconds End = 0;
};

struct TFramesJoined {
    std::int64_t Bytes = 0; // audio frames written
    std::int64_t Ticks = 0; // their playing time
    std::vector<std::int64_t> SeamTicks; // where each range after the first begins in it
};

// Copies, as they stand, the frames whose start time (their summed durations from the first
// audio frame) lies in one of ranges (in order, apart): a join on frame boundaries, for
// layer 1 and 2, where no frame reaches into another.
TFramesJoined WriteJoinedFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                                const std::vector<TTimeRange>& ranges, TSafeOutput& output);
