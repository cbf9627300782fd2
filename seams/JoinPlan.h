#pragma once
#include <cstdint>
#include <vector>

#include "SampleRange.h"

// One kept range as the joined stream holds it. The joined stream's audio frames ("music
// frames": the header frame and the silent frames before them left out) decode, frame m of
// them to the raw samples [m × spf, (m + 1) × spf); the range's source raw samples
// [RawFirst, RawEnd) lie there from OutFirst on, so that music frame m outside the seams
// is source frame m + Shift copied as it stands.
struct TPlacedRange {
    std::int64_t RawFirst = 0;
    std::int64_t RawEnd = 0;
    std::int64_t OutFirst = 0;
    std::int64_t Shift = 0;

    std::int64_t Length() const { return RawEnd - RawFirst; }
    std::int64_t OutEnd() const { return OutFirst + Length(); }
};

// Music frames [First, Last] encoded anew around one or more seams.
struct TSeamWindow {
    std::int64_t First = 0;
    std::int64_t Last = 0;

    std::int64_t Count() const { return Last - First + 1; }
};

// Where a seam falls in the joined timeline, and how many frames its window re-encodes.
struct TSeamPlace {
    std::int64_t Sample = 0; // of the joined stream's gapless timeline
    std::int64_t Frames = 0;
};

// How the kept ranges become one stream.
struct TJoinPlan {
    std::vector<TPlacedRange> Ranges; // none: nothing is kept
    std::vector<TSeamWindow> Windows; // in order, apart
    std::vector<TSeamPlace> Seams;
    std::int64_t MusicFrames = 0;
    std::int64_t Samples = 0; // the joined stream's gapless length

    // The range whose shift music frame m takes when it is copied.
    const TPlacedRange& RangeOfFrame(std::int64_t m, int samplesPerFrame) const;
    bool Reencoded(std::int64_t m) const;
};

// What the plan needs of the source.
struct TJoinSource {
    int SamplesPerFrame = 0;
    int PrerollFrames = 0;     // decoded before the first wanted frame (see SpanOfCut)
    std::int64_t RawStart = 0; // where the gapless timeline begins in the raw stream
    std::int64_t Samples = 0;  // its length
    std::int64_t Frames = 0;   // audio frames
};

// Frames either side of a seam that its window re-encodes.
constexpr int SeamReach = 3;

// Plans the join of ranges (increasing, apart; clipped to the timeline, empty ones left
// out). Copied frames keep their place in the frame grid, so each seam removes a whole
// number of frames: the removed stretch is rounded to the nearest whole number of frames
// (at least one), the difference shared by the two sides of the seam (a side too short
// for its share gives what it can and the other the rest); a removed stretch that cannot
// be rounded so (ranges too short) is kept instead.
TJoinPlan PlanJoin(const TJoinSource& source, std::vector<TSampleRange> ranges);
