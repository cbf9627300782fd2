// Where fades fall on a file's granules, from its gapless timeline.
#include <gtest/gtest.h>

#include "LevelPlan.h"

namespace {

// The timeline is built by hand: with a delay, as when there is a header frame, Samples = frames ×
// samplesPerFrame − delay − padding, so 400 × 1152 − 1576 = 459224.
TGaplessTimeline Timeline(int rate, int samplesPerFrame, std::int64_t frames, int delay, int padding)
{
    TGaplessTimeline t;
    t.SampleRate = rate;
    t.SamplesPerFrame = samplesPerFrame;
    t.Frames = frames;
    t.EncoderDelay = delay;
    t.EncoderPadding = padding;
    t.RawStart = delay > 0 ? delay + DecoderDelay : 0;
    t.Samples = frames * samplesPerFrame - (delay > 0 ? delay + padding : 0);
    return t;
}

TEST(LevelPlan, FadesLieOnTheSamplesAskedToWithinAGranule)
{
    struct TCase {
        TGaplessTimeline Timeline;
        TMilliseconds In, Out;
    };
    // The cases cover MPEG 1 frames of two granules, MPEG 2 and 2.5 frames of one, and a file with
    // nothing trimmed.
    const TCase cases[] = {
        {Timeline(44100, 1152, 400, 576, 1000), 2000, 3000},
        {Timeline(22050, 576, 300, 1105, 300), 1000, 500},
        {Timeline(8000, 576, 80, 576, 200), 300, 3000},
        {Timeline(48000, 1152, 100, 0, 0), 100, 100}, // no header frame: nothing trimmed
    };
    for (const TCase& c : cases) {
        const TGaplessTimeline& t = c.Timeline;
        SCOPED_TRACE(std::to_string(t.SampleRate) + " Hz, delay " + std::to_string(t.EncoderDelay));
        const TLevelPlan plan = PlanLevels(t, 0, c.In, c.Out);
        ASSERT_TRUE(plan.FadeIn && plan.FadeOut);
        EXPECT_EQ(plan.GranulesPerFrame, t.SamplesPerFrame / GranuleSamples);
        EXPECT_EQ(plan.FadeIn->FirstSample, 0);
        EXPECT_LE(std::llabs(plan.FadeIn->EndSample - t.SampleAt(c.In)), GranuleSamples);
        EXPECT_LE(std::llabs(plan.FadeOut->FirstSample - (t.Samples - t.SampleAt(c.Out))), GranuleSamples);
        EXPECT_EQ(plan.FadeOut->EndSample, t.Samples);
        // EndMs may differ from the requested time by one granule's milliseconds plus rounding,
        // for example 576 × 1000 / 8000 + 1 = 73 at 8 kHz.
        EXPECT_LE(std::llabs(plan.FadeIn->EndMs - c.In), 576 * 1000 / t.SampleRate + 1);
        // The fade-out's EndMs is the file's length in milliseconds, rounded to nearest by adding
        // half the rate before dividing.
        EXPECT_EQ(plan.FadeOut->EndMs, (t.Samples * 1000 + t.SampleRate / 2) / t.SampleRate);

        // Silent up to and with the fade-in's first granule, rising by at most a step a
        // granule to 0, 0 between the fades, falling likewise, silent from the last one.
        const std::int64_t granules = t.Frames * plan.GranulesPerFrame;
        int previous = SilenceSteps;
        for (std::int64_t g = 0; g < granules; ++g) {
            const int steps = plan.GranuleSteps(g);
            // The fade-in's first granule is silent, and so are the fade-out's last granule and
            // any granule after it.
            if (g <= plan.FadeIn->FirstGranule || g >= plan.FadeOut->EndGranule - 1) {
                EXPECT_EQ(steps, SilenceSteps) << "granule " << g;
            } else if (g >= plan.FadeIn->EndGranule && g < plan.FadeOut->FirstGranule) {
                EXPECT_EQ(steps, 0) << "granule " << g;
            } else if (previous != SilenceSteps) {
                // A step at most every other granule.
                EXPECT_LE(std::abs(steps - previous), 1) << "granule " << g;
                // Comparing with the granule two back checks that steps change by at most one
                // across any two granules.
                if (g >= 2 && plan.GranuleSteps(g - 2) != SilenceSteps) {
                    EXPECT_LE(std::abs(steps - plan.GranuleSteps(g - 2)), 1) << "granule " << g;
                }
                EXPECT_GE(steps, -FadeDepthSteps);
            }
            previous = steps;
        }
        EXPECT_EQ(plan.FrameSteps(0)[0], SilenceSteps);
    }
}

TEST(LevelPlan, GainAddsToFadesAndOverlappingFadesMultiply)
{
    const TGaplessTimeline t = Timeline(44100, 1152, 400, 576, 1000);
    const TLevelPlan gain = PlanLevels(t, -3, 0, 0);
    EXPECT_FALSE(gain.FadeIn || gain.FadeOut);
    // A plain -3 gain with no fades gives both granules of an MPEG 1 frame -3 steps, and a plan
    // that is all zero changes nothing.
    EXPECT_EQ(gain.FrameSteps(10), (TGranuleSteps{-3, -3}));
    EXPECT_TRUE(gain.ChangesAnything());
    EXPECT_FALSE(PlanLevels(t, 0, 0, 0).ChangesAnything());

    const TLevelPlan faded = PlanLevels(t, 2, 4000, 0);
    EXPECT_EQ(faded.FadeIn->DepthSteps, FadeDepthSteps);
    // The gain adds to the fade: the granule after the silent one sits at the full depth below +2,
    // and the fade's end is at +2.
    EXPECT_EQ(faded.GranuleSteps(faded.FadeIn->FirstGranule + 1), 2 - FadeDepthSteps);
    EXPECT_EQ(faded.GranuleSteps(faded.FadeIn->EndGranule), 2);

    // Fades longer than the file cover it whole; where both fade, their steps add.
    const TLevelPlan both = PlanLevels(t, 0, 60000, 60000);
    EXPECT_EQ(both.FadeIn->EndSample, t.Samples);
    EXPECT_EQ(both.FadeOut->FirstSample, 0);
    const std::int64_t middle = (both.FadeIn->FirstGranule + both.FadeIn->EndGranule) / 2;
    EXPECT_LT(both.GranuleSteps(middle), -FadeDepthSteps / 2 - 1);
}

TEST(LevelPlan, ShortFadesGoNoDeeperThanAStepPerTwoGranules)
{
    const TGaplessTimeline t = Timeline(8000, 576, 80, 576, 200);
    // At 8 kHz, 500 ms is 4000 samples, about 7 granules, so with one step per two granules the
    // fade reaches (7 − 1) / 2 = 3 steps, met at the granule before the silent last one.
    const TLevelPlan plan = PlanLevels(t, 0, 0, 500); // 7 granules
    ASSERT_TRUE(plan.FadeOut);
    EXPECT_EQ(plan.FadeOut->DepthSteps, (plan.FadeOut->EndGranule - plan.FadeOut->FirstGranule - 1) / 2);
    EXPECT_EQ(plan.GranuleSteps(plan.FadeOut->EndGranule - 2), -plan.FadeOut->DepthSteps);
    // An empty timeline has no samples, so no fade-in is planned.
    EXPECT_FALSE(PlanLevels(TGaplessTimeline{}, 0, 1000, 1000).FadeIn);
}

} // namespace
