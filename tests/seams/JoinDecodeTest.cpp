// Joins judged by the decoder: libmpg123 with gapless decoding plays exactly the kept
// ranges' samples, within 1 LSB outside the seams' windows; on a tone each window stays
// close to the source and never goes silent. Every layer 3 version, CBR and VBR, lame and
// ffmpeg, with a CRC; VBR tones and sweeps whose frames take the lowest bitrates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "ExactFixture.h"
#include "JoinJudge.h"

namespace {

struct TFixture {
    const char* Name;
    bool Tone; // a steady tone: the windows' signal-to-error is judged too
};

// Signal to error a window must keep on a tone (a whole tone re-encoded at 128 kbit/s
// measures about 26 dB).
constexpr double ToneFloorDb = 15.0;
// Samples in a row a window may decode to silence where the tone sounds: a zero crossing's
// neighbours, never a stretch (a window filtered off above a few kHz goes silent for
// thousands).
constexpr std::int64_t SilentRunLimit = 2;

struct TCase {
    const char* What;
    std::function<std::vector<TSampleRange>(const TFixtureFacts&)> Ranges;
};

std::int64_t At(const TFixtureFacts& f, double share) { return static_cast<std::int64_t>(f.Samples * share); }

const TCase Cases[] = {
    {"one seam inside a frame",
     [](const TFixtureFacts& f) { return std::vector<TSampleRange>{{At(f, 0.05), At(f, 0.4)}, {At(f, 0.55) + 37, At(f, 0.95)}}; }},
    {"one seam on a frame boundary",
     [](const TFixtureFacts& f) {
         const std::int64_t k = (At(f, 0.35) + f.RawStart) / f.SamplesPerFrame;
         return std::vector<TSampleRange>{{0, k * f.SamplesPerFrame - f.RawStart},
                                          {(k + 9) * f.SamplesPerFrame - f.RawStart, f.Samples}};
     }},
    {"the frame after the window reaches back furthest",
     [](const TFixtureFacts& f) {
         const std::int64_t right = (f.LargestReachFrame - SeamReach - 1) * f.SamplesPerFrame + 100 - f.RawStart;
         return std::vector<TSampleRange>{{0, right - 5 * f.SamplesPerFrame}, {right, f.Samples}};
     }},
    {"ranges under one frame",
     [](const TFixtureFacts& f) {
         const std::int64_t a = At(f, 0.2);
         return std::vector<TSampleRange>{{a, a + 300}, {a + 2000, a + 2200}, {At(f, 0.5), f.Samples}};
     }},
    {"removed at the very start and the very end",
     [](const TFixtureFacts& f) { return std::vector<TSampleRange>{{1000, At(f, 0.5)}, {At(f, 0.6), f.Samples - 1000}}; }},
    {"three seams",
     [](const TFixtureFacts& f) {
         return std::vector<TSampleRange>{{0, At(f, 0.2)}, {At(f, 0.3), At(f, 0.5)}, {At(f, 0.6) + 11, At(f, 0.7)},
                                          {At(f, 0.8), f.Samples}};
     }},
};

class JoinDecode : public ::testing::TestWithParam<TFixture> {};

TEST_P(JoinDecode, PlaysExactlyTheKeptSamplesWithQuietSeams)
{
    const TFixture fixture = GetParam();
    const std::string path = FixturePath(fixture.Name);
    const TFixtureFacts facts = FactsOf(path);
    TScratchFolder scratch;
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.What);
        const std::vector<TSampleRange> ranges = c.Ranges(facts);
        const TJoinVerdict v = JudgeJoin(path, ranges, scratch.Path("joined.mp3"));
        ASSERT_TRUE(v.Written);
        EXPECT_TRUE(v.MusicCrcRight);
        ASSERT_EQ(v.Samples, v.Expected);
        EXPECT_LE(v.MaxOutside, 1);
        EXPECT_EQ(v.Snrs.size(), v.Plan.Windows.size());
        if (fixture.Tone) {
            EXPECT_GE(v.WorstSnr, ToneFloorDb);
            EXPECT_LE(v.LongestSilence, SilentRunLimit);
        }
        for (const TSeamWindow& w : v.Plan.Windows)
            EXPECT_LE(w.Count(), 2 * SeamReach + 1 + 2 * SeamReach * (ranges.size() - 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JoinDecode,
                         ::testing::Values(TFixture{"cbr128_stereo_44k_tag.mp3", true},
                                           TFixture{"cbr96_stereo_48k.mp3", true},
                                           TFixture{"vbr_mono_22k_id3v2.mp3", true},
                                           TFixture{"mpeg25_mono_8k.mp3", true},
                                           TFixture{"ex_v5_stereo_44k.mp3", false},
                                           TFixture{"ex_v9_mono_48k.mp3", false},
                                           TFixture{"ex_cbr64_stereo_24k.mp3", false},
                                           TFixture{"ex_cbr32_stereo_16k_notag.mp3", false},
                                           TFixture{"ex_ffmpeg_vbr_22k.mp3", false},
                                           TFixture{"ex_v6_mono_8k.mp3", false},
                                           TFixture{"ex_cbr24_stereo_8k.mp3", false},
                                           TFixture{"ex_ffmpeg_cbr64_44k.mp3", false},
                                           TFixture{"crc_mono_32k.mp3", true},
                                           TFixture{"vbr_tone_8000.mp3", true},
                                           TFixture{"vbr_tone_22050.mp3", true},
                                           TFixture{"vbr_tone_44100.mp3", true},
                                           TFixture{"vbr_tone_48000.mp3", true},
                                           TFixture{"vbr_sweep_8000.mp3", true},
                                           TFixture{"vbr_sweep_22050.mp3", true},
                                           TFixture{"vbr_sweep_44100.mp3", true},
                                           TFixture{"vbr_sweep_48000.mp3", true}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
