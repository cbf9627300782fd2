// The frame index the census keeps: bounded, and a walk resumed at any of its marks goes on
// exactly as the walk from the first frame; cuts started from it are the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FileReader.h"
#include "FrameCensus.h"
#include "FrameWalk.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"
#include "ScratchDir.h"

namespace {

// Fixtures live under the directory that the TESSARY_FIXTURES macro names.
std::string FixturePath(const std::string& name)
{
    return std::string(TESSARY_FIXTURES) + "/" + name;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One audio frame as a walk meets it: byte length, ticks and the walk position after it. The
// defaulted operator== lets whole runs be compared.
struct TFrameSeen {
    std::int64_t Bytes, Ticks, EndPos;
    bool operator==(const TFrameSeen&) const = default;
};

// The audio frames a walk from pos meets, at most count of them.
std::vector<TFrameSeen> FramesFrom(TFileReader& reader, std::int64_t pos, std::int64_t audioEnd,
                                   std::size_t count)
{
    std::vector<TFrameSeen> seen;
    TFrameWalk walk(reader, pos, audioEnd);
    while (!walk.AtEnd() && seen.size() < count) {
        const TFrameStep step = walk.SkipFrame();
        // Steps that consume no bytes are not recorded, so seen holds only frames with a length.
        if (step.Bytes > 0)
            seen.push_back({step.Bytes, step.Ticks, walk.Position()});
    }
    return seen;
}

const char* const Fixtures[] = {"cbr128_stereo_44k_tag.mp3", "vbr_mono_22k_id3v2.mp3", "ex_v5_stereo_44k.mp3",
                                "mpeg25_mono_8k.mp3",        "layer2_stereo_44k.mp2", "crc_mono_32k.mp3"};

} // namespace

TEST(FrameIndex, StepDoublesWhenFullAndMemoryStaysBounded)
{
    // With room for four marks and 20 frames, the step ends at 8, leaving marks at frames 0, 8 and
    // 16.
    TFrameIndex index(4);
    TFrameHeader header;
    header.Valid = true;
    header.Layer = 3;
    for (std::int64_t i = 0; i < 20; ++i)
        index.Add({i, 100 * i, 10 * i}, header);
    EXPECT_EQ(index.Step(), 8);
    ASSERT_EQ(index.Marks().size(), 3u);
    EXPECT_EQ(index.Marks()[0].Index, 0);
    EXPECT_EQ(index.Marks()[1].Index, 8);
    EXPECT_EQ(index.Marks()[2].Index, 16);
    // AtMost gives the last mark within both limits. Frame limit 15 rules out mark 16. Tick limit
    // 159 falls short of mark 16's 160, while 160 reaches it at position 100 * 16.
    EXPECT_EQ(index.AtMost(15, 1000).Index, 8);
    EXPECT_EQ(index.AtMost(100, 159).Index, 8);
    EXPECT_EQ(index.AtMost(100, 160).Pos, 1600);
    // An empty index has no mark to give, so the result is not Known.
    EXPECT_FALSE(TFrameIndex().AtMost(5, 5).Known());
}

TEST(FrameIndex, WalksFromItsMarksMeetTheFramesOfTheWalkFromTheStart)
{
    for (const char* name : Fixtures) {
        SCOPED_TRACE(name);
        const TMp3Analysis info = AnalyseMp3File(FixturePath(name));
        ASSERT_TRUE(info.Valid);
        TFileReader reader(info.FileName);
        const std::vector<TFrameSeen> all = FramesFrom(reader, info.AudioStart(), info.AudioEnd(), SIZE_MAX);
        // The full walk must meet exactly as many frames as the analysis counted.
        ASSERT_EQ(static_cast<std::int64_t>(all.size()), info.AudioFrames);
        ASSERT_FALSE(info.Index.Marks().empty());
        std::int64_t ticks = 0;
        std::size_t next = 0;
        for (const TFrameMark& mark : info.Index.Marks()) {
            for (; next < static_cast<std::size_t>(mark.Index); ++next)
                ticks += all[next].Ticks;
            // Each mark's Ticks must equal the sum of the ticks of every frame before it.
            EXPECT_EQ(mark.Ticks, ticks) << "mark of frame " << mark.Index;
            // Sixteen frames walked from each mark must match the same frames of the full walk,
            // cut short at the end.
            const std::vector<TFrameSeen> resumed = FramesFrom(reader, mark.Pos, info.AudioEnd(), 16);
            const std::vector<TFrameSeen> expected(all.begin() + mark.Index,
                                                   all.begin() + std::min(all.size(), next + 16));
            EXPECT_EQ(resumed, expected) << "walk from the mark of frame " << mark.Index;
        }
        // From the middle mark on to the end.
        const TFrameMark middle = info.Index.Marks()[info.Index.Marks().size() / 2];
        EXPECT_EQ(FramesFrom(reader, middle.Pos, info.AudioEnd(), SIZE_MAX),
                  std::vector<TFrameSeen>(all.begin() + middle.Index, all.end()));
    }
}

TEST(FrameIndex, CutsFromTheIndexAreTheCutsFromTheStart)
{
    TScratchFolder dir;
    for (const char* name : Fixtures) {
        SCOPED_TRACE(name);
        const TMp3Analysis indexed = AnalyseMp3File(FixturePath(name));
        TMp3Analysis unindexed = indexed;
        // With the index cleared, the cut has to find its frames from the start of the audio.
        unindexed.Index = TFrameIndex();
        for (TCutMode mode : {TCutMode::Plain, TCutMode::Exact})
            for (TMilliseconds start : {TMilliseconds{0}, TMilliseconds{1}, TMilliseconds{500}, TMilliseconds{1234}, indexed.DurationMs - 300}) {
                SCOPED_TRACE(std::to_string(start) + (mode == TCutMode::Exact ? " exact" : " plain"));
                const TMilliseconds end = start + 700;
                ASSERT_TRUE(SaveSegment(indexed, start, end, dir.Path("a.mp3"), {}, {}, mode).Saved());
                ASSERT_TRUE(SaveSegment(unindexed, start, end, dir.Path("b.mp3"), {}, {}, mode).Saved());
                // Compared with EXPECT_TRUE, so a mismatch reports false rather than printing both
                // files.
                EXPECT_TRUE(ReadAll(dir.Path("a.mp3")) == ReadAll(dir.Path("b.mp3")));
            }
    }
}
