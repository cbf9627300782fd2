#pragma once
#include <cstdint>
#include <vector>

#include "CutFrames.h"
#include "ExactCut.h"
#include "FrameMarks.h"
#include "Milliseconds.h"
#include "SaveFrame.h"

// How a segment is cut.
enum class TCutMode {
    // Whole frames copied as they stand, times counted by frame durations from the first
    // audio frame: starts and ends fall on frame boundaries.
    Plain,
    // Exactly the samples of the gapless timeline from start to end (layer 3; layer 1 and
    // 2 files are always cut plainly, as is a stream that changes format within the cut).
    Exact,
};

// The audio of one cut of the source from start to end (see SaveSegment for what each mode
// keeps). from: a frame of the source at or before start that a walk over it reached (see
// CutMark), where the cut may begin its walk.
class TCutBody : public TSaveBody {
public:
    TCutBody(TMilliseconds start, TMilliseconds end, TCutMode mode, TFrameMark from = {})
        : FStart(start), FEnd(end), FMode(mode), FFrom(from)
    {
    }

    TBodyPlan Plan(const TSaveSource& source, std::int64_t trailingBytes) override;
    TBodyWritten Write(const TSaveSource& source, TSafeOutput& output) override;

private:
    TBodyPlan PlanPlain(const TSaveSource& source);

    TMilliseconds FStart;
    TMilliseconds FEnd;
    TCutMode FMode;
    TFrameMark FFrom;
    TExactCutPlan FExact;       // Possible when the cut is exact
    std::vector<TRun> FRuns;    // a plain cut's frames
    std::int64_t FTicks = 0;    // their playing time
    std::int64_t FBytes = 0;
};

// The source's gapless samples that the frames between the summed frame times firstTicks
// and endTicks (from the first audio frame) decode to, clipped to its timeline.
TSampleRange FramesSamples(const TGaplessTimeline& timeline, std::int64_t firstTicks, std::int64_t endTicks);
