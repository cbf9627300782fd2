#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How loud a file is along its timeline, for a picture: the lowest and highest sample of
// each of a number of equal stretches ("columns") of the audio, in the player's samples
// (encoder header frames left out, as the cut and the preview leave them out).
struct TLoudnessEnvelope {
    // One per column, of the mixed channel, as 16-bit samples; 0 and 0 while unknown.
    std::vector<std::int16_t> Lows;
    std::vector<std::int16_t> Highs;
    int Done = 0;             // columns from the left that hold their peak; the rest are unknown
    bool Complete = false;    // every column known: decoded to the end of the span or the stream
    std::string Error;        // why decoding stopped short, when it did

    std::size_t Columns() const { return Highs.size(); }
    // The column's peak: 0 (silence) to 1 (full scale).
    float Peak(std::size_t column) const;
};

// The stretch of the player's samples the columns spread over: Count samples from First, as
// the gapless timeline lies in the decoded stream (see TGaplessTimeline::RawStart), so that
// the picture lines up with the times of the markers. A Count of 0 takes every sample.
struct TEnvelopeSpan {
    std::int64_t First = 0;
    std::int64_t Count = 0;
};

using TEnvelopeReport = std::function<void(const TLoudnessEnvelope&)>;

// Frames measured in full before a long file is sampled instead: a few minutes of audio.
constexpr std::int64_t EnvelopeMeasuredFrames = 6000;

// Decodes only what the picture needs: one mixed channel at a quarter of the rate, and of a
// file longer than `measuredFrames` frames only evenly spread runs of frames, so that a
// half-hour file takes well under a second. A span that starts well into the stream is
// reached by seeking, so a short stretch of a long file is decoded quickly. `cancel` is looked at once per frame; a
// cancelled run returns what it has. `progress`, when given, is called on the calling
// thread now and then with the envelope so far. Never throws for a bad file: a file that
// cannot be opened or breaks off midway gives what was decoded and the reason in Error.
TLoudnessEnvelope ComputeLoudnessEnvelope(const std::string& fileName, int columns,
                                          const std::atomic<bool>& cancel,
                                          const TEnvelopeReport& progress = {}, TEnvelopeSpan span = {},
                                          std::int64_t measuredFrames = EnvelopeMeasuredFrames);
