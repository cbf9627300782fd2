#pragma once
#include <cstdint>
#include <vector>

#include "CutFrames.h"
#include "TimeRange.h"

class TFileReader;
class TSafeOutput;

// A join on frame boundaries, planned: the source frames it copies and where.
struct TFramesJoined {
    std::vector<TRun> Runs;  // source bytes copied as they stand, in order
    std::int64_t Bytes = 0;  // audio frames written
    std::int64_t Ticks = 0;  // their playing time
    std::vector<std::int64_t> SeamTicks; // where each range after the first begins in it
    // Per range (those that kept a frame), the summed frame times of the source from its
    // first audio frame at which its first kept frame starts and its last one ends.
    struct TKept {
        std::int64_t FirstTicks = 0;
        std::int64_t EndTicks = 0;
    };
    std::vector<TKept> Kept;
};

// Plans the copy, as they stand, of the frames whose start time (their summed durations
// from the first audio frame) lies in one of ranges (in order, apart; each with its end
// given): a join on frame boundaries, for layer 1 and 2, where no frame reaches into
// another. Reads the frames' headers, writes nothing.
TFramesJoined PlanJoinedFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                               const std::vector<TTimeRange>& ranges);

// Copies the planned frames (through output.CopyFrom). Throws EMp3Error when the source has
// become shorter than planned.
void WriteJoinedFrames(TFileReader& source, const TFramesJoined& joined, TSafeOutput& output);
