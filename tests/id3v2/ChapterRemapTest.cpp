// Chapters follow the kept audio: clipped to it and moved to where it plays, in whole
// milliseconds, the stretches given as a save keeps them (source samples, where each
// begins in the new file).
#include <gtest/gtest.h>

#include "Chapters.h"

namespace {

constexpr int Rate = 44100;
// Milliseconds to samples at 44.1 kHz, cut down to a whole sample: S(20000) = 882000, S(60000) =
// 2646000.
std::int64_t S(TMilliseconds ms) { return ms * Rate / 1000; }

TKeptAudio Kept(std::vector<TKeptStretch> stretches)
{
    // A 60 s source at 44.1 kHz whose frames are 1152 samples, with the stretches kept from it.
    return {Rate, 1152, S(60000), std::move(stretches)};
}

// Three chapters back to back over the whole 60 s.
const std::vector<TChapter> Three = {
    {"intro", "Intro", 0, 20000}, {"middle", "Middle", 20000, 40000}, {"outro", "Outro", 40000, 60000}};

} // namespace

TEST(ChapterRemap, ChaptersBeforeInsideAcrossAndAfterTheKeptAudio)
{
    struct TCase {
        const char* Name;
        std::vector<TChapter> Chapters;
        std::vector<TKeptStretch> Kept;
        std::vector<TChapter> Expected;
    };
    // In the first case 30 to 50 s is kept from the start: Intro ends at 20 s and goes, Middle is
    // clipped to 30 to 40 s and plays at 0 to 10 s, Outro is clipped to 40 to 50 s and plays at 10
    // to 20 s.
    const TCase cases[] = {
        {"a cut in the middle: one chapter across its start, one across its end, one before",
         Three, {{S(30000), S(50000), 0}}, {{"middle", "Middle", 0, 10000}, {"outro", "Outro", 10000, 20000}}},
        {"a join that removes the middle chapter", Three, {{0, S(20000), 0}, {S(40000), S(60000), S(20000)}},
         {{"intro", "Intro", 0, 20000}, {"outro", "Outro", 20000, 40000}}},
        {"a chapter cut in two by a seam becomes one over what is left of it", Three,
         {{0, S(10000), 0}, {S(30000), S(60000), S(10000)}},
         {{"intro", "Intro", 0, 10000}, {"middle", "Middle", 10000, 20000}, {"outro", "Outro", 20000, 40000}}},
        {"everything after the kept audio goes", Three, {{0, S(15000), 0}}, {{"intro", "Intro", 0, 15000}}},
        {"everything before it goes", Three, {{S(45000), S(60000), 0}}, {{"outro", "Outro", 0, 15000}}},
        {"a chapter wholly inside", {{"c", "", 31000, 32000}}, {{S(30000), S(50000), 0}}, {{"c", "", 1000, 2000}}},
        {"less than a frame left of it goes (1151 samples)", {{"c", "c", 0, 20000}},
         {{S(20000) - 1151, S(30000), 0}}, {}},
        {"a whole frame left of it stays", {{"c", "c", 0, 20000}}, {{S(20000) - 1152, S(30000), 0}},
         {{"c", "c", 0, 27}}}, // 1152 samples end in the 27th millisecond
        {"a chapter shorter than a frame, kept whole, stays", {{"c", "c", 31000, 31010}}, {{S(30000), S(50000), 0}},
         {{"c", "c", 1000, 1010}}},
        {"a point in the kept audio stays, one outside goes", {{"p", "", 35000, 35000}, {"q", "", 55000, 55000}},
         {{S(30000), S(50000), 0}}, {{"p", "", 5000, 5000}}},
        {"the encoder's delay kept as audio (a plain cut) moves every chapter later",
         {{"c", "", 0, 1000}}, {{-1105, S(1000), 0}}, {{"c", "", 26, 1026}}}, // 1105 samples = 25.06 ms
        {"new starts order them", {{"b", "", 40000, 50000}, {"a", "", 0, 10000}},
         {{S(40000), S(50000), 0}, {0, S(10000), S(10000)}}, {{"b", "", 0, 10000}, {"a", "", 10000, 20000}}},
        {"an end before the start is read as a point", {{"c", "", 31000, 5}}, {{S(30000), S(50000), 0}},
         {{"c", "", 1000, 1000}}},
        {"nothing kept", Three, {}, {}},
    };
    // The expected times of the plain-cut case show a time falling between milliseconds written as
    // the next whole one: 1105 samples is 25.06 ms, written as 26, and 1000 ms becomes 1026.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RemapChapters(c.Chapters, Kept(c.Kept)), c.Expected);
    }
}

TEST(ChapterRemap, EveryMillisecondComesBackWhereNothingMoves)
{
    // A time read from a tag names the sample it plays; the new time names the same one.
    for (int rate : {8000, 11025, 22050, 32000, 44100, 48000}) {
        SCOPED_TRACE(rate);
        std::vector<TChapter> chapters;
        // Rates such as 11025 make most times land between samples: 7 ms is 77.175 samples there,
        // yet each time must come back as it was.
        for (TMilliseconds ms = 0; ms < 3000; ms += 7)
            chapters.push_back({std::to_string(ms), "", ms, ms + 3000});
        // Six seconds of samples, all kept at the same place, so nothing moves.
        const std::int64_t all = std::int64_t{6000} * rate / 1000;
        EXPECT_EQ(RemapChapters(chapters, {rate, 576, all, {{0, all, 0}}}), chapters);
    }
}

TEST(ChapterRemap, WholeSourceOnlyWhenEverySampleIsKept)
{
    EXPECT_TRUE(Kept({{0, S(60000), 0}}).WholeSource());
    // A stretch reaching before the first sample and past the last still counts as the whole
    // source.
    EXPECT_TRUE(Kept({{-1105, S(60000) + 300, 0}}).WholeSource());
    EXPECT_FALSE(Kept({{1, S(60000), 0}}).WholeSource());
    // Two stretches count as not whole, even when together they hold every sample.
    EXPECT_FALSE(Kept({{0, S(20000), 0}, {S(20000), S(60000), S(20000)}}).WholeSource());
    EXPECT_FALSE(Kept({}).WholeSource());
}
