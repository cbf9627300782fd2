// The join plan: each seam removes whole frames, close to what was asked, shared by both
// sides; ranges keep their place in the frame grid; windows cover every seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "JoinPlan.h"

namespace {

// A made-up source with a RawStart of 1105 and a preroll of 1 frame at 1152 samples per frame, 2
// otherwise. Frames counts two past the last: (1,000,000 + 1105) / 1152 = 869, giving 871.
TJoinSource Source(int spf, std::int64_t samples = 1'000'000)
{
    TJoinSource s;
    s.SamplesPerFrame = spf;
    s.PrerollFrames = spf == 1152 ? 1 : 2;
    s.RawStart = 576 + 529;
    s.Samples = samples;
    s.Frames = (samples + s.RawStart) / spf + 2;
    return s;
}

// Checks that each range moves only by whole frames, counted in Shift, and that the ranges abut in
// the output. Each gap removed from the source must be a positive multiple of spf, and MusicFrames
// must be the fewest frames that hold the last OutEnd.
void ExpectGridKept(const TJoinPlan& plan, int spf)
{
    for (const TPlacedRange& r : plan.Ranges) {
        EXPECT_EQ((r.RawFirst - r.OutFirst) % spf, 0);
        EXPECT_EQ(r.RawFirst - r.OutFirst, r.Shift * spf);
        EXPECT_GT(r.Length(), 0);
    }
    std::int64_t total = 0;
    for (std::size_t k = 0; k < plan.Ranges.size(); ++k) {
        total += plan.Ranges[k].Length();
        if (k > 0) {
            EXPECT_EQ(plan.Ranges[k].OutFirst, plan.Ranges[k - 1].OutEnd());
            const std::int64_t removed = plan.Ranges[k].RawFirst - plan.Ranges[k - 1].RawEnd;
            EXPECT_GT(removed, 0);
            EXPECT_EQ(removed % spf, 0);
        }
    }
    EXPECT_EQ(plan.Samples, total);
    EXPECT_EQ(plan.MusicFrames * spf >= plan.Ranges.back().OutEnd(), true);
    EXPECT_LT((plan.MusicFrames - 1) * spf, plan.Ranges.back().OutEnd());
}

struct TRoundCase {
    int Spf;
    std::vector<TSampleRange> Asked;
};

class JoinPlanRounding : public ::testing::TestWithParam<TRoundCase> {};

// The outer ends stay exactly where asked, and only the inner edges move to round each gap. Seam
// samples are measured from the first range's OutFirst.
TEST_P(JoinPlanRounding, RemovesWholeFramesCloseToWhatWasAskedSharedByBothSides)
{
    const TRoundCase c = GetParam();
    const TJoinSource source = Source(c.Spf);
    const TJoinPlan plan = PlanJoin(source, c.Asked);
    ASSERT_EQ(plan.Ranges.size(), c.Asked.size());
    ExpectGridKept(plan, c.Spf);
    EXPECT_EQ(plan.Ranges.front().RawFirst, c.Asked.front().First + source.RawStart);
    EXPECT_EQ(plan.Ranges.back().RawEnd, c.Asked.back().End + source.RawStart);
    for (std::size_t k = 0; k + 1 < c.Asked.size(); ++k) {
        const std::int64_t askedGap = c.Asked[k + 1].First - c.Asked[k].End;
        const std::int64_t gap = plan.Ranges[k + 1].RawFirst - plan.Ranges[k].RawEnd;
        // The nearest whole number of frames, at least one.
        EXPECT_LE(std::llabs(gap - askedGap), std::max<std::int64_t>(c.Spf / 2, c.Spf - askedGap)) << "seam " << k;
        const std::int64_t leftMoved = std::llabs(plan.Ranges[k].RawEnd - source.RawStart - c.Asked[k].End);
        const std::int64_t rightMoved = std::llabs(plan.Ranges[k + 1].RawFirst - source.RawStart - c.Asked[k + 1].First);
        // The change in the gap is split between the two sides, with halves differing by at most
        // one sample.
        EXPECT_EQ(leftMoved + rightMoved, std::llabs(gap - askedGap));
        EXPECT_LE(std::llabs(leftMoved - rightMoved), 1);
    }
    ASSERT_EQ(plan.Seams.size(), c.Asked.size() - 1);
    for (std::size_t k = 0; k < plan.Seams.size(); ++k)
        EXPECT_EQ(plan.Seams[k].Sample, plan.Ranges[k + 1].OutFirst - plan.Ranges.front().OutFirst);
}

// Cases include a gap of exactly 7 frames that needs no move, a 100-sample gap at 576 that grows
// to a frame, and a 577-sample gap that shrinks by one.
INSTANTIATE_TEST_SUITE_P(Seams, JoinPlanRounding,
                         ::testing::Values(TRoundCase{1152, {{1000, 50000}, {90001, 200000}}},
                                           TRoundCase{1152, {{0, 44100}, {44100 + 1152 * 7, 300000}}},
                                           TRoundCase{1152, {{5000, 6000}, {6300, 7000}, {9000, 100000}}},
                                           TRoundCase{576, {{0, 8000}, {8100, 16000}, {40000, 60000}}},
                                           TRoundCase{576, {{333, 20000}, {20577, 30000}}}));

// In the second plan the middle range is only about 2.6 frames long, so the windows of its two
// seams meet and become one that covers both seam frames.
TEST(JoinPlan, WindowsReachAtMostThreeFramesEitherSideOfEachSeamAndMergeWhenTheyMeet)
{
    const int spf = 1152;
    const TJoinPlan apart = PlanJoin(Source(spf), {{0, 100000}, {200000, 400000}, {600000, 700000}});
    ASSERT_EQ(apart.Windows.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::int64_t seamFrame = apart.Ranges[k + 1].OutFirst / spf;
        EXPECT_EQ(apart.Windows[k].First, seamFrame - SeamReach);
        EXPECT_LE(apart.Windows[k].Last, seamFrame + SeamReach);
        EXPECT_GE(apart.Windows[k].Last, seamFrame + SeamReach - 1);
        EXPECT_EQ(apart.Seams[k].Frames, apart.Windows[k].Count());
    }
    const TJoinPlan close = PlanJoin(Source(spf), {{0, 100000}, {110000, 113000}, {130000, 400000}});
    ASSERT_EQ(close.Windows.size(), 1u);
    EXPECT_TRUE(close.Reencoded(close.Ranges[1].OutFirst / spf));
    EXPECT_TRUE(close.Reencoded(close.Ranges[2].OutFirst / spf));
}

TEST(JoinPlan, ClipsMergesAndDropsRangesAndKeepsAGapTooShortToRound)
{
    const int spf = 1152;
    // Clipped to the timeline, the empty one dropped, the touching ones merged.
    const TJoinPlan plan = PlanJoin(Source(spf, 500000), {{-50, 1000}, {1000, 20000}, {30000, 30000}, {400000, 900000}});
    ASSERT_EQ(plan.Ranges.size(), 2u);
    EXPECT_EQ(plan.Ranges[0].RawFirst, 0 + 1105);
    EXPECT_EQ(plan.Ranges[1].RawEnd, 500000 + 1105);
    ExpectGridKept(plan, spf);
    // Ranges of one sample each side of a 10-sample gap cannot give up samples to make it
    // a frame: the gap stays.
    const TJoinPlan tiny = PlanJoin(Source(spf), {{1000, 1001}, {1011, 1012}});
    ASSERT_EQ(tiny.Ranges.size(), 1u);
    EXPECT_EQ(tiny.Samples, 12);
    EXPECT_TRUE(PlanJoin(Source(spf), {{5, 5}}).Ranges.empty());
    // A range of 80 samples cannot give half of the 1072 samples more that make the gap of
    // 80 a frame: the long range before it gives the rest.
    const TJoinPlan shortRight = PlanJoin(Source(spf), {{0, 20000}, {20080, 20160}, {40000, 60000}});
    ASSERT_EQ(shortRight.Ranges.size(), 3u);
    EXPECT_EQ(shortRight.Ranges[1].RawFirst - shortRight.Ranges[0].RawEnd, spf);
    // The middle range gives up all but its last asked sample, so its start sits one sample before
    // 20160 + 1105.
    EXPECT_EQ(shortRight.Ranges[1].Length(), 1 + (shortRight.Ranges[1].RawEnd - 20160 - 1105));
    ExpectGridKept(shortRight, spf);
}

TEST(JoinPlan, TheFirstRangeStartsAfterItsPrerollLikeAnExactCut)
{
    for (int spf : {1152, 576}) {
        const TJoinSource source = Source(spf);
        const TJoinPlan plan = PlanJoin(source, {{100000, 200000}});
        const std::int64_t raw = 100000 + source.RawStart;
        // The shift is the raw frame less the preroll. For 1152: 101105 / 1152 = 87, less 1 gives
        // 86. A range at 0 is not shifted, and it starts at RawStart.
        EXPECT_EQ(plan.Ranges[0].Shift, raw / spf - source.PrerollFrames);
        EXPECT_TRUE(plan.Windows.empty());
        const TJoinPlan atStart = PlanJoin(source, {{0, 5000}});
        EXPECT_EQ(atStart.Ranges[0].Shift, 0);
        EXPECT_EQ(atStart.Ranges[0].OutFirst, source.RawStart);
    }
}

} // namespace
