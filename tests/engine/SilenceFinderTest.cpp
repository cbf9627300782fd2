#include <gtest/gtest.h>

#include <cmath>

#include "SilenceFinder.h"

namespace {

// Levels written as letters, one window of 10 ms at 1000 Hz (10 samples) each: 'L' loud,
// 'q' quiet. A run needs at least minMs.
std::vector<TMilliseconds> PointsOf(const std::string& windows, TMilliseconds minMs)
{
    TQuietRuns runs(1000, {-50.0, minMs});
    for (char w : windows)
        runs.Add(w == 'L' ? -10.0 : -60.0, 10);
    return runs.Points();
}

TEST(QuietRuns, MiddleOfEveryLongEnoughRunButNotAtTheEnds)
{
    struct TCase {
        std::string Windows;
        TMilliseconds MinMs;
        std::vector<TMilliseconds> Points;
    };
    const TCase cases[] = {
        {"LLLL", 30, {}},
        {"LqqqL", 30, {25}},       // quiet 10..40 ms: its middle
        {"LqqL", 30, {}},          // 20 ms is too short
        {"LqqqqL", 30, {30}},
        {"qqqqLLqqqL", 30, {75}},  // the leading silence stays in the first piece
        {"LqqqLqqqq", 30, {25}},   // and the trailing one (no loud window after it) in the last
        {"LqqqLLqqqqqL", 30, {25, 85}},
        {"qqqq", 30, {}},
        {"LqL", 0, {15}},          // no minimum: every quiet window splits
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PointsOf(c.Windows, c.MinMs), c.Points) << c.Windows;
}

TEST(QuietRuns, ThresholdIsInclusive)
{
    TQuietRuns runs(1000, {-40.0, 10});
    for (double level : {-3.0, -40.0, -3.0})
        runs.Add(level, 10);
    EXPECT_EQ(runs.Points(), (std::vector<TMilliseconds>{15}));
}

TEST(SilenceFinder, LevelsOfSamples)
{
    EXPECT_LT(LevelDb(0, 100), -150);
    EXPECT_NEAR(LevelDb(100.0 * 32768 * 32768, 100), 0.0, 1e-9);
    EXPECT_NEAR(LevelDb(100.0 * 3277 * 3277, 100), -20.0, 0.01);
}

// A stereo tone with silences of known length at 8 kHz: the points lie in their middles
// to within a window, and a stretch shorter than the minimum does not split.
TEST(SilenceFinder, SplitsInTheMiddleOfKnownGaps)
{
    const int rate = 8000;
    struct TStretch {
        double Seconds;
        bool Loud;
    };
    const TStretch stretches[] = {{0.5, false}, {2, true}, {1.5, false}, {1, true}, {0.6, false},
                                  {1, true},   {3, false}, {0.25, true}, {1, false}};
    std::vector<std::int16_t> samples;
    for (const TStretch& s : stretches) {
        const auto n = static_cast<std::size_t>(s.Seconds * rate);
        for (std::size_t i = 0; i < n; ++i) {
            // Quiet stretches hold faint noise 60 dB down, loud ones a tone 6 dB down.
            const double v = s.Loud ? 16000 * std::sin(i * 0.3) : ((i * 7919) % 64) - 32;
            samples.push_back(static_cast<std::int16_t>(v));
            samples.push_back(static_cast<std::int16_t>(-v));
        }
    }
    TSilenceFinder finder(rate, 2, {-50.0, 1000});
    // Fed in odd-sized runs, as decoded frames come.
    for (std::size_t at = 0; at < samples.size(); at += 1153)
        finder.Add(samples.data() + at, std::min<std::size_t>(1153, samples.size() - at));
    const std::vector<TMilliseconds> points = finder.Finish();
    // Quiet 2.5-4.0 s and 6.6-9.6 s; 5.0-5.6 s is too short; the first and last are the ends.
    const std::vector<double> expected = {3250, 8100};
    ASSERT_EQ(points.size(), expected.size()) << ::testing::PrintToString(points);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(static_cast<double>(points[i]), expected[i], 10.0) << i;
}

} // namespace
