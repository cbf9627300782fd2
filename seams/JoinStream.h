#pragma once
#include <cstdint>
#include <vector>

#include "FrameList.h"
#include "GaplessTimeline.h"
#include "JoinPlan.h"

class TFileReader;
class TSafeOutput;

// What a join wrote.
struct TJoinWritten {
    bool Done = false;      // false: nothing was written (no stream of this format holds it)
    std::int64_t Bytes = 0; // leading, header frame and audio
    std::int64_t Samples = 0;
};

// Writes leading, then the planned join of a layer 3 source of one format as one gapless
// stream: a fresh "Xing"/"Info" frame with the LAME delay and padding (as an exact cut
// writes it), the frames outside the seams' windows copied as they stand, each window
// encoded anew with libmp3lame. trailingBytes: what the caller writes after the audio
// (see WriteExactCut). Read and write failures throw EMp3Error.
TJoinWritten WriteJoinedStream(TFileReader& source, const TFrameList& frames, const TGaplessTimeline& timeline,
                               const TJoinPlan& plan, const std::vector<std::uint8_t>& leading,
                               TSafeOutput& output, std::int64_t trailingBytes);
