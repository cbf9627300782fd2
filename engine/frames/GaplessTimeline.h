#pragma once
#include <cstdint>

#include "EncoderTag.h"
#include "FrameHeader.h"

// Times and samples meet only here. A time goes to samples rounded down; samples go to a
// time rounded up when they are a length (every sample inside it) and down when they
// are a moment (the millisecond the sample plays in, never past it).

// The sample that plays at time ms at rate: floor(ms × rate / 1000).
constexpr std::int64_t SampleAtMs(std::int64_t ms, int rate)
{
    return rate > 0 ? ms * rate / 1000 : 0;
}

// The length of samples at rate in whole milliseconds, rounded up, as a file's analysis
// gives it (so that a cut from 0 to it holds every sample).
constexpr std::int64_t SamplesToMsRoundedUp(std::int64_t samples, int rate)
{
    return rate > 0 ? (samples * 1000 + rate - 1) / rate : 0;
}

// The millisecond in which sample plays at rate: floor(sample × 1000 / rate). A position
// shown for a sample (a place played, a point found) is never ahead of it.
constexpr std::int64_t MsOfSample(std::int64_t sample, int rate)
{
    return rate > 0 ? sample * 1000 / rate : 0;
}

// libmpg123 leaves this many samples of its own at the start of every decoded stream.
constexpr int DecoderDelay = 529;

// The decoder's preroll: how many frames before the one that holds the first sample to play
// it must decode, so that that frame's first granule overlaps right. It needs the two
// granules before it: one frame in MPEG 1, two in MPEG 2 and 2.5.
constexpr int PrerollFrames(const TFrameHeader& header)
{
    return header.VersionCode == 3 ? 1 : 2;
}

// The timeline every time of the engine counts in: the samples libmpg123 plays with
// gapless decoding, placed in the raw decoded stream of the audio frames (header frames
// left out). With a "Xing"/"Info" frame that counts the frames, libmpg123 skips the
// encoder delay and its own delay at the start and the padding at the end; without one
// the whole stream plays.
struct TGaplessTimeline {
    int SampleRate = 0;
    int SamplesPerFrame = 0;
    std::int64_t Frames = 0;   // audio frames
    std::int64_t RawStart = 0; // raw sample where the timeline begins
    std::int64_t Samples = 0;  // its length
    int EncoderDelay = 0;      // as the LAME tag records them; 0 without one
    int EncoderPadding = 0;
    bool ConstantBitrate = false; // every audio frame has the first one's bitrate
    TEncoderTag Tag;           // the source's, which a cut keeps what it can of

    // The sample of time ms: floor(ms × rate / 1000), held within the timeline.
    std::int64_t SampleAt(std::int64_t ms) const;
    // The length in whole milliseconds, rounded up: a cut from 0 to it holds every sample.
    std::int64_t DurationMs() const;
    // The playing time of one frame, not rounded: a step of one frame.
    double FrameDurationMs() const { return SampleRate > 0 ? SamplesPerFrame * 1000.0 / SampleRate : 0; }
};

// The timeline of a stream of frames audio frames (all of first's format) that opens
// with tag (an absent tag when it has none).
TGaplessTimeline MakeTimeline(const TFrameHeader& first, const TEncoderTag& tag,
                              std::int64_t frames);

class TFileReader;
struct TFrameCensus;

// The timeline of the audio a census counted, whose first frame stands at audioStart.
// Throws EMp3Error when the file cannot be read.
TGaplessTimeline TimelineOf(TFileReader& source, std::int64_t audioStart, const TFrameCensus& census);
