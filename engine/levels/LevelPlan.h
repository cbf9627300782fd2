#pragma once
#include <cstdint>
#include <optional>

#include "ApplyGain.h"
#include "GaplessTimeline.h"
#include "Milliseconds.h"

// Samples of one layer 3 granule, in every MPEG version.
constexpr int GranuleSamples = 576;

// How deep a fade goes in steps before its outermost granule, which is silent (global_gain
// 0): 48 steps are -72 dB. A shorter fade goes no deeper than one step per two granules:
// a step shows in the decode spread over two 576-sample blocks, 1.25 dB in the first, so
// no two steps fall on neighbouring granules and no block is more than about 1.5 dB
// louder or quieter than the one before.
constexpr int FadeDepthSteps = 48;

// Where a fade lies in the new file: the granules it steps, and the stretch of the file's
// timeline they cover (held within it).
struct TFadeSpan {
    std::int64_t FirstGranule = 0; // granules of the audio frames, counted from 0
    std::int64_t EndGranule = 0;   // one past the last
    int DepthSteps = 0;            // steps of the quietest granule before the silent one
    std::int64_t FirstSample = 0;  // on the timeline
    std::int64_t EndSample = 0;
    TMilliseconds StartMs = 0;     // the samples in milliseconds, rounded to the nearest
    TMilliseconds EndMs = 0;
};

// The global_gain changes of a new file: one gain over all of it, a fade-in from its first
// sample and a fade-out to its last.
struct TLevelPlan {
    int GainSteps = 0;
    std::optional<TFadeSpan> FadeIn, FadeOut;
    int GranulesPerFrame = 2;

    bool ChangesAnything() const { return GainSteps != 0 || FadeIn || FadeOut; }
    // The steps of granule g of the audio frames (SilenceSteps for a silent one).
    int GranuleSteps(std::int64_t granule) const;
    // The steps of the granules of audio frame `audioFrame` (header frame not counted), for
    // ApplyGainSteps.
    TGranuleSteps FrameSteps(std::int64_t audioFrame) const;
};

// The plan for a new file of this gapless timeline. A granule g is taken to lie at the
// timeline's samples from g × 576 + DecoderDelay - RawStart on (the encoder delay before
// the first): a fade starts and ends on the samples asked to within one granule, and the
// granules before a fade-in (or after a fade-out) are silent too, as a player that does
// not trim them plays them. Fade lengths of 0 ask for none; a fade longer than the file
// covers all of it; fades that overlap multiply.
TLevelPlan PlanLevels(const TGaplessTimeline& newFile, int gainSteps, TMilliseconds fadeInMs,
                      TMilliseconds fadeOutMs);
