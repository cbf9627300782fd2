// The join request the window and the command line build: tags and output as for a cut,
// layer 1 and 2 (and plain mode) joined on frame boundaries byte for byte, refusals and a
// stop leaving nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "ExactFixture.h"
#include "GaplessDecode.h"
#include "JoinPlan.h"
#include "JoinRequest.h"
#include "Mp3Error.h"

namespace {

TCutRequest Request(const std::string& source, std::vector<TTimeRange> ranges, const std::string& output,
                    TCutMode mode = TCutMode::Exact, bool tags = false)
{
    TCutRequest r;
    r.Source = source;
    r.Ranges = std::move(ranges);
    r.Mode = mode;
    r.Tags = TCutTags{tags, tags, {}};
    r.Output = output;
    return r;
}

TJoinOutcome Join(const TCutRequest& request, TJobProgress* progress = nullptr)
{
    return CarryOutJoin(request, AnalyseMp3File(request.Source), TId3v2Source::FromFile(request.Source), progress);
}

struct TFrameCase {
    const char* Fixture;
    TCutMode Mode;
};

class FrameBoundaryJoin : public ::testing::TestWithParam<TFrameCase> {};

// Each range takes the frames a plain cut of it takes: the join is those cuts one after another.
TEST_P(FrameBoundaryJoin, IsThePlainCutsOfItsRangesByteForByte)
{
    const std::string source = FixturePath(GetParam().Fixture);
    const TMp3Analysis analysis = AnalyseMp3File(source);
    TScratchFolder scratch;
    const std::vector<TTimeRange> ranges = {{0, 480}, {1000, 1333}, {1900, std::nullopt}};
    const TJoinOutcome join = Join(Request(source, ranges, scratch.Path("joined"), GetParam().Mode));
    ASSERT_TRUE(join.Cut.Saved.Saved()) << join.Cut.Saved.Reason;
    TBytes want;
    TMilliseconds duration = 0;
    std::vector<TMilliseconds> seams; // where each piece after the first begins
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string piece = scratch.Path("piece" + std::to_string(i));
        const TSaveResult cut = SaveSegment(analysis, ranges[i].Start, ranges[i].End.value_or(1'000'000), piece,
                                            TID3v1Tag{}, {}, TCutMode::Plain);
        ASSERT_TRUE(cut.Saved());
        const TBytes bytes = ReadFileBytes(piece);
        want.insert(want.end(), bytes.begin(), bytes.end());
        if (i > 0)
            seams.push_back(duration);
        duration += cut.DurationMs;
    }
    EXPECT_EQ(ReadFileBytes(scratch.Path("joined")), want);
    EXPECT_EQ(join.Cut.Saved.Bytes, static_cast<std::int64_t>(want.size()));
    EXPECT_NEAR(join.Cut.Saved.DurationMs, duration, 2);
    // The seams fall where the frames join (each piece's length above is rounded up).
    ASSERT_EQ(join.Seams.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(join.Seams[k].AtMs, seams[k], static_cast<double>(k) + 2);
        EXPECT_EQ(join.Seams[k].ReencodedFrames, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, FrameBoundaryJoin,
                         ::testing::Values(TFrameCase{"layer2_stereo_44k.mp2", TCutMode::Exact},
                                           TFrameCase{"layer2_mono_48k.mp2", TCutMode::Exact},
                                           TFrameCase{"cbr128_stereo_44k_tag.mp3", TCutMode::Plain}));

TEST(JoinRequest, CarriesTheTagsOfACutAndSaysWhereEachSeamFalls)
{
    const std::string source = FixturePath("cbr128_stereo_44k_tag.mp3");
    TScratchFolder scratch;
    const std::string output = scratch.Path("joined.mp3");
    TCutRequest request = Request(source, {{200, 900}, {1500, 2600}}, output, TCutMode::Exact, true);
    request.Tags.Values.Title = "Joined";
    const TJoinOutcome join = Join(request);
    ASSERT_TRUE(join.Cut.Saved.Saved()) << join.Cut.Saved.Reason;
    EXPECT_TRUE(join.Cut.ID3v1);
    const TBytes bytes = ReadFileBytes(output);
    ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), join.Cut.Saved.Bytes + 128);
    EXPECT_EQ(std::string(bytes.end() - 128, bytes.end() - 128 + 9), "TAGJoined");
    ASSERT_EQ(join.Seams.size(), 1u);
    // The seam moves by at most half a frame from where it was asked.
    EXPECT_NEAR(join.Seams[0].AtMs, 700, 14);
    EXPECT_EQ(join.Seams[0].ReencodedFrames, 2 * SeamReach + 1);
    const TGaplessDecode decoded = DecodeGapless(output);
    EXPECT_NEAR(decoded.Frames() * 1000.0 / 44100, join.Cut.Saved.DurationMs, 1.0);
    EXPECT_NEAR(join.Cut.Saved.DurationMs, 1800, 14);
}

TEST(JoinRequest, RefusesBeforeWritingAnything)
{
    const std::string source = FixturePath("cbr128_stereo_44k_tag.mp3");
    const TBytes before = ReadFileBytes(source);
    TScratchFolder scratch;
    const std::string output = scratch.Path("joined.mp3");
    const TMilliseconds length = AnalyseMp3File(source).DurationMs;
    const std::vector<std::vector<TTimeRange>> faults = {
        {},                                     // nothing kept
        {{500, 400}},                           // ends before it starts
        {{0, 1000}, {900, 2000}},               // overlapping
        {{1000, 1500}, {0, 500}},               // out of order
        {{0, 500}, {length, std::nullopt}},     // starts at the end
        {{0, std::nullopt}, {2000, 2500}},      // runs to the end before another
    };
    for (const auto& ranges : faults) {
        EXPECT_FALSE(JoinRangesFault(ranges, length).empty());
        EXPECT_THROW(Join(Request(source, ranges, output)), std::invalid_argument);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    EXPECT_TRUE(JoinRangesFault({{0, 500}, {500, 600}, {700, length + 5000}}, length).empty());

    const TJoinOutcome ontoSource = Join(Request(source, {{0, 500}, {900, std::nullopt}}, source));
    EXPECT_EQ(ontoSource.Cut.Saved.Refusal, TSaveRefusal::OutputIsSource);
    EXPECT_EQ(ReadFileBytes(source), before);
}

// Damaged audio where a seam falls: the join is written or fails with an error, and the
// decoder still reads what was written.
TEST(JoinRequest, DamagedAudioAtASeamNeverCrashes)
{
    TScratchFolder scratch;
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x55}}) {
        TBytes bytes = ReadFileBytes(FixturePath("ex_v5_stereo_44k.mp3"));
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2),
                  bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2 + 1500), fill);
        const std::string source = scratch.Path("damaged.mp3");
        WriteFileBytes(source, bytes);
        const std::string output = scratch.Path("joined.mp3");
        const TMilliseconds length = AnalyseMp3File(source).DurationMs;
        try {
            TCutRequest request = Request(source, {{0, length / 2 - 20}, {length / 2 + 40, std::nullopt}}, output);
            request.Overwrite = true; // the join of the fill before
            const TJoinOutcome join = Join(request);
            EXPECT_TRUE(join.Cut.Saved.Saved()) << join.Cut.Saved.Reason;
            EXPECT_TRUE(DecodeGapless(output).Opened);
        } catch (const EMp3Error& e) {
            EXPECT_FALSE(std::filesystem::exists(output)) << e.what();
        }
    }
}

TEST(JoinRequest, StopsWhenAskedLeavingNoOutput)
{
    const std::string source = FixturePath("cbr128_stereo_44k_tag.mp3");
    TScratchFolder scratch;
    const std::string output = scratch.Path("joined.mp3");
    std::int64_t reported = 0;
    TJobProgress progress([&](std::int64_t done, std::int64_t) {
        reported = done;
        return false;
    });
    EXPECT_THROW(Join(Request(source, {{0, 500}, {900, std::nullopt}}, output), &progress), EJobCancelled);
    EXPECT_FALSE(std::filesystem::exists(output));

    std::int64_t total = 0;
    TJobProgress watched([&](std::int64_t done, std::int64_t all) {
        reported = done;
        total = all;
        return true;
    });
    ASSERT_TRUE(Join(Request(source, {{0, 500}, {900, std::nullopt}}, output), &watched).Cut.Saved.Saved());
    EXPECT_GT(total, 0);
    EXPECT_GT(reported, total / 2);
}

} // namespace
