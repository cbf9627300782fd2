#pragma once
#include <cstdint>

#include "AudioRuns.h"
#include "FrameHeader.h"
#include "FrameIndex.h"
#include "Milliseconds.h"

class TFileReader;

// The frames of a file as a cut sees them: what saving from 0 to the end copies.
struct TFrameCensus {
    std::int64_t AudioFrames = 0;
    std::int64_t InfoFrames = 0; // "Xing"/"Info"/"VBRI" frames, never copied
    std::int64_t AudioBytes = 0;
    std::int64_t DurationTicks = 0; // summed frame times, exactly (see TicksPerSecond)
    TFrameHeader FirstAudio;        // the first audio frame's header
    bool OneFormat = true;          // every audio frame agrees with the first
    bool OneBitrate = true;         // and has its bitrate: a CBR stream
    TFrameIndex Index;              // where the audio frames start, sparsely
    TAudioRuns Runs;                // the stretches they form, while few enough

    // The length of all audio frames, rounded down.
    TMilliseconds WholeMs() const;
    // The same rounded up: a plain cut from 0 to it copies every audio frame.
    TMilliseconds WholeMsRoundedUp() const;
};

// Walks the audio between audioStart and audioEnd. Throws EMp3Error when the file cannot
// be read.
TFrameCensus CountFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd);
