#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Milliseconds.h"

// A chapter of a file as plain data: what an ID3v2 CHAP frame says of it.
struct TChapter {
    std::string Id;    // the frame's element id; kept through every save
    std::string Title; // UTF-8; empty when it has none
    TMilliseconds StartMs = 0;
    TMilliseconds EndMs = 0; // never before StartMs

    bool operator==(const TChapter&) const = default;
};

// A stretch of the source that a save keeps: its samples [SourceFirst, SourceEnd) of the
// source's gapless timeline play in the new file from sample OutFirst of the new file's
// gapless timeline on. SourceFirst may lie before the timeline's start: a plain cut keeps
// the encoder's delay as audio the new file plays.
struct TKeptStretch {
    std::int64_t SourceFirst = 0;
    std::int64_t SourceEnd = 0;
    std::int64_t OutFirst = 0;

    bool operator==(const TKeptStretch&) const = default;
};

// What a save keeps of its source, in the source's samples: the stretches in order, each
// placed after the one before it in the new file.
struct TKeptAudio {
    int SampleRate = 0;
    int SamplesPerFrame = 0;      // a chapter left shorter than this is dropped
    std::int64_t SourceSamples = 0; // the source timeline's length
    std::vector<TKeptStretch> Stretches;

    // The new file plays the source's whole timeline from its start: the source's loudness
    // values still describe it.
    bool WholeSource() const;
};

// The chapters as the new file plays them: each clipped to what is kept and moved to where
// its kept samples play, in milliseconds (the first millisecond at which the sample plays).
// A chapter over a removed stretch becomes one chapter from where its first kept sample
// plays to where its last kept one ends. Dropped: chapters of which nothing is kept, and
// those left shorter than one frame (a chapter shorter than that from the start, wholly
// kept, stays). Ordered by their new starts, ids and titles kept.
std::vector<TChapter> RemapChapters(const std::vector<TChapter>& chapters, const TKeptAudio& kept);
