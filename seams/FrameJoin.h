#pragma once
#include <cstdint>
#include <vector>

#include "TimeRange.h"

class TFileReader;
class TSafeOutput;

struct TFramesJoined {
    std::int64_t Bytes = 0; // audio frames written
    std::int64_t Ticks = 0; // their playing time
    std::vector<std::int64_t> SeamTicks; // where each range after the first begins in it
};

// Copies, as they stand, the frames whose start time (their summed durations from the first
// audio frame) lies in one of ranges (in order, apart; each with its end given): a join on frame boundaries, for
// layer 1 and 2, where no frame reaches into another.
TFramesJoined WriteJoinedFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                                const std::vector<TTimeRange>& ranges, TSafeOutput& output);
