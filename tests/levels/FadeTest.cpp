// Fades stepped granule by granule on real encoder output, judged by libmpg123's decode.
#include <gtest/gtest.h>

#include <cmath>

#include "ApplyGain.h"
#include "LevelPlan.h"
#include "LevelsTestSupport.h"
#include "Mp3Analysis.h"

namespace {

const char* const Kinds[] = {
    "lv_cbr64_joint_44k.mp3", "lv_cbr64_simple_44k.mp3", "lv_cbr56_mono_32k_crc.mp3",
    "lv_sine1k_23dbfs_22k.mp3", "lv_cbr24_mono_8k.mp3",
};

// A granule's change reaches this far in the decode: the MDCT's overlap into the next
// granule and the synthesis filter.
constexpr std::size_t Reach = 2 * GranuleSamples + 512;

struct TFaded {
    TGaplessTimeline Timeline;
    TLevelPlan Plan;
    TDecoded Source, Faded; // raw decodes of the audio frames
};

TFaded Fade(const char* kind, TMilliseconds fadeIn, TMilliseconds fadeOut)
{
    TFaded r;
    TFrameBytes f = TFrameBytes::Of(kind);
    r.Timeline = AnalyseMp3File(std::string(TESSARY_FIXTURES) + "/" + kind).Timeline;
    r.Plan = PlanLevels(r.Timeline, 0, fadeIn, fadeOut);
    r.Source = DecodeFloat(f.Audio());
    for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i)
        ApplyGainSteps(f.Frame(i), f.Length(i), r.Plan.FrameSteps(static_cast<std::int64_t>(i - f.AudioFrom)));
    r.Faded = DecodeFloat(f.Audio());
    return r;
}

// The level of each 576-sample block of the timeline from `from` to its end against the
// source's, in dB; NaN where the source block has no signal.
std::vector<double> BlockGains(const TFaded& r, std::int64_t from, std::int64_t to)
{
    std::vector<double> gains;
    for (std::int64_t t = from; t + GranuleSamples <= to; t += GranuleSamples) {
        const auto raw = static_cast<std::size_t>(t + r.Timeline.RawStart);
        const double source = BlockEnergy(r.Source, raw, GranuleSamples);
        gains.push_back(source < 1e-6 * GranuleSamples
                            ? std::nan("")
                            : 10.0 * std::log10(BlockEnergy(r.Faded, raw, GranuleSamples) / source));
    }
    return gains;
}

// Monotone from the loud end on (to within 0.25 dB: the MDCT's overlap mixes neighbouring
// granules), no step above 1.6 dB while above -60 dB up to the last block, which holds
// the silent outermost granule and lies below quietEndDb.
void ExpectEvenFade(std::vector<double> gains, bool fadingOut, double quietEndDb)
{
    if (!fadingOut)
        std::reverse(gains.begin(), gains.end());
    ASSERT_GT(gains.size(), 10u);
    EXPECT_LT(gains.back(), quietEndDb);
    for (std::size_t i = 1; i + 1 < gains.size(); ++i) {
        if (std::isnan(gains[i]) || std::isnan(gains[i - 1]) || gains[i] < -60.0)
            continue;
        EXPECT_LE(gains[i], gains[i - 1] + 0.25) << "block " << i << " of " << gains.size();
        EXPECT_LE(gains[i - 1] - gains[i], 1.6) << "block " << i << " of " << gains.size();
    }
}

// A fade as deep as FadeDepthSteps ends below -60 dB; a shorter one, its granules' steps
// taken one per two granules, below the depth it reaches.
double QuietEndDb(const TFadeSpan& span)
{
    return span.DepthSteps == FadeDepthSteps ? -60.0 : -span.DepthSteps * 1.505;
}

struct TFadeCase {
    const char* Kind;
    TMilliseconds Ms;
};

// Every kind over 3 s; at 8 kHz that is 41 granules, too few to reach the full depth in
// steps that small, which 7 s reach.
const TFadeCase FadeOuts[] = {
    {Kinds[0], 3000}, {Kinds[1], 3000}, {Kinds[2], 3000}, {Kinds[3], 3000}, {Kinds[4], 3000}, {Kinds[4], 7000},
};

TEST(Fade, FadeOutIsEvenAndLeavesWhatIsBeforeItAlone)
{
    for (const TFadeCase& c : FadeOuts) {
        SCOPED_TRACE(std::string(c.Kind) + ", " + std::to_string(c.Ms) + " ms");
        const TFaded r = Fade(c.Kind, 0, c.Ms);
        ASSERT_TRUE(r.Plan.FadeOut);
        const TFadeSpan& span = *r.Plan.FadeOut;
        const std::int64_t asked = r.Timeline.Samples - r.Timeline.SampleAt(c.Ms);
        EXPECT_LE(std::llabs(span.FirstSample - asked), GranuleSamples);
        EXPECT_EQ(span.EndSample, r.Timeline.Samples);
        ExpectEvenFade(BlockGains(r, span.FirstSample, r.Timeline.Samples), true, QuietEndDb(span));
        // Bit-identical before the first granule stepped.
        ASSERT_EQ(r.Faded.Samples.size(), r.Source.Samples.size());
        const auto untouched = static_cast<std::size_t>(span.FirstGranule) * GranuleSamples * r.Source.Channels;
        for (std::size_t i = 0; i < untouched; ++i)
            ASSERT_EQ(r.Faded.Samples[i], r.Source.Samples[i]) << "sample " << i;
    }
}

TEST(Fade, FadeInFromSilenceLeavesWhatIsAfterItAlone)
{
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        const TFaded r = Fade(kind, 2000, 0);
        ASSERT_TRUE(r.Plan.FadeIn);
        const TFadeSpan& span = *r.Plan.FadeIn;
        EXPECT_EQ(span.FirstSample, 0);
        EXPECT_LE(std::llabs(span.EndSample - r.Timeline.SampleAt(2000)), GranuleSamples);
        ExpectEvenFade(BlockGains(r, 0, span.EndSample), false, QuietEndDb(span));
        const std::size_t from =
            (static_cast<std::size_t>(span.EndGranule) * GranuleSamples + Reach) * r.Source.Channels;
        ASSERT_LT(from, r.Source.Samples.size());
        for (std::size_t i = from; i < r.Source.Samples.size(); ++i)
            ASSERT_EQ(r.Faded.Samples[i], r.Source.Samples[i]) << "sample " << i;
    }
}

} // namespace
