#include "LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The granule positions of a timeline.
class TGranuleGrid {
public:
    explicit TGranuleGrid(const TGaplessTimeline& timeline)
        : FOffset(timeline.RawStart - DecoderDelay),
          FCount(timeline.Frames * std::max(1, timeline.SamplesPerFrame / GranuleSamples))
    {
    }
    // The granule that holds timeline sample t.
    std::int64_t GranuleOf(std::int64_t t) const
    {
        return std::clamp<std::int64_t>(FloorDiv(t + FOffset, GranuleSamples), 0, std::max<std::int64_t>(0, FCount - 1));
    }
    // Where granule g starts on the timeline.
    // Where granule g starts on the timeline: the first granule holds all before it, the
    // last all after it.
    std::int64_t StartOf(std::int64_t g) const
    {
        if (g <= 0)
            return std::numeric_limits<std::int64_t>::min() / 2;
        if (g >= FCount)
            return std::numeric_limits<std::int64_t>::max() / 2;
        return g * GranuleSamples - FOffset;
    }

private:
    std::int64_t FOffset;
    std::int64_t FCount;
};

TMilliseconds MsOf(std::int64_t sample, int rate)
{
    return rate > 0 ? (sample * 1000 + rate / 2) / rate : 0;
}

TFadeSpan SpanOf(const TGranuleGrid& grid, const TGaplessTimeline& timeline, std::int64_t firstSample,
                 std::int64_t endSample)
{
    TFadeSpan span;
    span.FirstGranule = grid.GranuleOf(firstSample);
    span.EndGranule = grid.GranuleOf(endSample - 1) + 1;
    span.DepthSteps = static_cast<int>(std::min<std::int64_t>(FadeDepthSteps, (span.EndGranule - span.FirstGranule - 1) / 2));
    span.FirstSample = std::clamp<std::int64_t>(grid.StartOf(span.FirstGranule), 0, timeline.Samples);
    span.EndSample = std::clamp<std::int64_t>(grid.StartOf(span.EndGranule), 0, timeline.Samples);
    span.StartMs = MsOf(span.FirstSample, timeline.SampleRate);
    span.EndMs = MsOf(span.EndSample, timeline.SampleRate);
    return span;
}

// The steps of a granule `fromOuter` granules in from a fade's silent end: evenly spread
// in dB from -DepthSteps next to the silent granule to about one step at the level's side.
int FadeSteps(const TFadeSpan& span, std::int64_t fromOuter)
{
    const std::int64_t granules = span.EndGranule - span.FirstGranule;
    if (fromOuter <= 0)
        return SilenceSteps;
    if (fromOuter >= granules)
        return 0;
    const double share = static_cast<double>(granules - fromOuter) / static_cast<double>(granules - 1);
    return -static_cast<int>(std::lround(span.DepthSteps * share));
}

} // namespace

int TLevelPlan::GranuleSteps(std::int64_t granule) const
{
    int fade = 0;
    if (FadeIn)
        fade += FadeSteps(*FadeIn, granule - FadeIn->FirstGranule);
    if (FadeOut)
        fade += FadeSteps(*FadeOut, FadeOut->EndGranule - 1 - granule);
    if (fade <= SilenceSteps)
        return SilenceSteps;
    return fade + GainSteps;
}

TGranuleSteps TLevelPlan::FrameSteps(std::int64_t audioFrame) const
{
    const std::int64_t first = audioFrame * GranulesPerFrame;
    return {GranuleSteps(first), GranulesPerFrame > 1 ? GranuleSteps(first + 1) : 0};
}

TLevelPlan PlanLevels(const TGaplessTimeline& newFile, int gainSteps, TMilliseconds fadeInMs,
                      TMilliseconds fadeOutMs)
{
    TLevelPlan plan;
    plan.GainSteps = gainSteps;
    plan.GranulesPerFrame = std::max(1, newFile.SamplesPerFrame / GranuleSamples);
    if (newFile.Samples <= 0)
        return plan;
    const TGranuleGrid grid(newFile);
    // At least one sample for any fade asked.
    auto samplesOf = [&](TMilliseconds ms) {
        return std::clamp<std::int64_t>(newFile.SampleAt(ms), 1, newFile.Samples);
    };
    if (fadeInMs > 0)
        plan.FadeIn = SpanOf(grid, newFile, 0, samplesOf(fadeInMs));
    if (fadeOutMs > 0)
        plan.FadeOut = SpanOf(grid, newFile, newFile.Samples - samplesOf(fadeOutMs), newFile.Samples);
    return plan;
}
