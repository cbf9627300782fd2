#pragma once
#include <cstdint>
#include <vector>

#include "CutFrames.h"
#include "FrameMarks.h"
#include "GaplessTimeline.h"
#include "Mp3Error.h"

class TFileReader;
class TSafeOutput;

// What an exact cut wrote.
struct TExactCutResult {
    bool Done = false;      // false: nothing was written, the cut must be made plainly
    std::int64_t Bytes = 0; // everything written (leading bytes, header frame, audio)
    std::int64_t Samples = 0;
};

// An exact cut worked out from the source, nothing written yet: the new stream's own
// frames and the runs of source frames copied between them.
struct TExactCutPlan {
    bool Possible = false; // false: the cut must be made plainly (see WriteExactCut)
    std::int64_t First = 0; // the samples of the source's timeline it holds: [First, End)
    std::int64_t End = 0;
    std::vector<std::uint8_t> TagFrame; // none for an empty cut
    std::vector<std::uint8_t> Filler;
    std::int64_t LeadFill = 0;
    std::vector<std::vector<std::uint8_t>> Carriers;
    std::vector<TRun> Runs;
    std::int64_t TailFill = 0;
    std::int64_t AudioBytes = 0; // the header frame and the audio
};

// Plans the exact cut WriteExactCut makes, reading the source but writing nothing.
TExactCutPlan PlanExactCut(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                           const TGaplessTimeline& timeline, std::int64_t first, std::int64_t end,
                           std::int64_t trailingBytes = 0, TFrameMark from = {});

// Writes a planned exact cut's audio (the runs through output.CopyFrom). Throws EMp3Error
// when the source has become shorter than planned.
void WriteExactCutPlan(TFileReader& source, const TExactCutPlan& plan, TSafeOutput& output);

// Writes the samples [first, end) of the source's gapless timeline (clipped to it) as a
// new stream that gapless players decode to exactly those samples: leading (an ID3v2 tag,
// say), a fresh "Xing"/"Info" frame with a LAME extension, then the audio. The audio
// opens, where the cut needs it, with one silent frame that carries the reservoir bytes
// the first copied frame reaches back into; the frames before the first wanted one that
// the decoder needs to settle are copied too, and the delay hides all of them.
// trailingBytes is how much the caller writes after the audio (an ID3v1 tag, say): a
// short cut grows so that readers still take the header frame's byte count for the file's.
// Not done, writing nothing, when the audio up to the cut is not one layer 3 format
// throughout. Read and write failures throw EMp3Error.
// from, when known, is a frame the walk may start at instead of the first: taken when it
// lies at least ExactCutLeadFrames before the first wanted frame, and the caller vouches
// that the frames before it are of the stream's one layer 3 format.
TExactCutResult WriteExactCut(TFileReader& source, std::int64_t audioStart,
                              std::int64_t audioEnd, const TGaplessTimeline& timeline,
                              std::int64_t first, std::int64_t end,
                              const std::vector<std::uint8_t>& leading, TSafeOutput& output,
                              std::int64_t trailingBytes = 0, TFrameMark from = {});

// The error of a copy that finds the source shorter than when the copy was planned.
EMp3Error SourceShrankError();

// Frames an exact cut reads before the first wanted one: those the decoder settles on and
// those whose main data the first copied frame may reach back into.
constexpr std::int64_t ExactCutLeadFrames = 2 + 32;
