#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Steps added to the global_gain of each granule of one frame, both channels alike (a
// joint-stereo frame's channels are sum and difference: they change together). MPEG 2 and
// 2.5 frames hold one granule and take the first.
using TGranuleSteps = std::array<int, 2>;

// Steps that take any granule to global_gain 0: silence.
constexpr int SilenceSteps = -255;

enum class TFrameGain {
    Changed,     // a layer 3 audio frame, its global_gain (and CRC) rewritten where the steps ask
    HeaderFrame, // an encoder's "Xing"/"Info"/"VBRI" frame: no audio, left as it is
    NotLayer3,   // layer 1 or 2 (see NoGranuleGainRefusal), or no frame header: left as it is
    Short,       // fewer bytes than the header and side information: left as it is
};

struct TFrameGainResult {
    TFrameGain Outcome = TFrameGain::NotLayer3;
    bool Clamped = false; // some global_gain met 0 or 255 before its steps were all taken
};

// Adds the steps to every global_gain of the frame at `frame` (size bytes at hand, from its
// header on), each held within 0..255, and renews the frame's CRC when it carries one.
// Nothing else in the frame changes.
TFrameGainResult ApplyGainSteps(std::uint8_t* frame, std::size_t size, TGranuleSteps steps);

inline TFrameGainResult ApplyGainSteps(std::uint8_t* frame, std::size_t size, int steps)
{
    return ApplyGainSteps(frame, size, TGranuleSteps{steps, steps});
}
