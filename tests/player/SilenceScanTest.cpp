// Silences found in decoded audio: split points in the middle of known gaps.
#include <gtest/gtest.h>

#include <atomic>

#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "PlayerTestSupport.h"
#include "SilenceScan.h"

namespace {

// Digital silence 0-0.4 s, 1.5-3.0 s, 4.0-4.5 s and 5.3-6.0 s between stretches of tone.
const char* const Gaps = "gaps_22k.mp3";

TEST(SilenceScan, PointsInTheMiddleOfTheGapsLongEnough)
{
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath(Gaps));
    ASSERT_TRUE(analysis.Valid);
    struct TCase {
        TSilenceSettings Settings;
        std::vector<TMilliseconds> Middles;
    };
    // The gaps at the very start and end never split; the encoder smears each edge by a
    // few milliseconds, so the middles hold to within 30 ms.
    const TCase cases[] = {
        {{-50.0, 1000}, {2250}},
        {{-50.0, 400}, {2250, 4250}},
        {{-50.0, 1600}, {}},
        {{-5.0, 1000}, {}},  // everything is quieter than -5 dBFS: one long trailing run
    };
    for (const TCase& c : cases) {
        const std::vector<TMilliseconds> points = FindSilences(analysis.FileName, analysis.Timeline, c.Settings);
        ASSERT_EQ(points.size(), c.Middles.size()) << c.Settings.MinLengthMs << " ms, " << c.Settings.ThresholdDb;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(static_cast<double>(points[i]), static_cast<double>(c.Middles[i]), 30.0);
    }
}

TEST(SilenceScan, AFileThatCannotBeDecodedIsAnErrorNamingIt)
{
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath(Gaps));
    try {
        FindSilences("/nonexistent/x.mp3", analysis.Timeline, {});
        FAIL() << "no error";
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/x.mp3"), std::string::npos) << e.what();
    }
}

TEST(SilenceScan, CancelledBeforeItStartsFindsNothing)
{
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath(Gaps));
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(FindSilences(analysis.FileName, analysis.Timeline, {-50.0, 400}, &cancel).empty());
}

TEST(SilenceScan, ReportsItsProgressAndStopsWhenAsked)
{
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath(Gaps));
    std::int64_t last = 0, total = 0;
    int reports = 0;
    TJobProgress watched([&](std::int64_t done, std::int64_t all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        ++reports;
        return true;
    });
    EXPECT_EQ(FindSilences(analysis.FileName, analysis.Timeline, {-50.0, 1000}, nullptr, &watched).size(), 1u);
    EXPECT_GT(reports, 1);
    EXPECT_GT(total, 0);
    EXPECT_LE(last, total);
    EXPECT_GT(last, total / 2);

    TJobProgress stopping([](std::int64_t, std::int64_t) { return false; });
    EXPECT_THROW(FindSilences(analysis.FileName, analysis.Timeline, {-50.0, 1000}, nullptr, &stopping),
                 EJobCancelled);
}

} // namespace
