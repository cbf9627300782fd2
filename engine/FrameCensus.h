#pragma once
#include <cstdint>

#include "Mp3DataInfo.h"

// The frames of an analysed file as a cut sees them: what saving from 0 to the end copies.
struct TFrameCensus {
    std::int64_t AudioFrames = 0;
    std::int64_t InfoFrames = 0; // "Xing"/"Info"/"VBRI" frames, never copied
    std::int64_t AudioBytes = 0;
    double DurationMs = 0.0;     // summed frame durations in file order

    // The length a player must report so that a cut from 0 to it copies every audio frame.
    std::int64_t WholeMs() const { return static_cast<std::int64_t>(DurationMs); }
};

// Walks the audio of a valid analysed file; an invalid one gives an empty census.
// Throws EMp3Error when the file cannot be read.
TFrameCensus CountFrames(const TMp3DataInfo& info);
