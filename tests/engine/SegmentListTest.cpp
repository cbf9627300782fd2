// The window's segment list as plain data: each operation from a list to a list.
#include <gtest/gtest.h>

#include "CueSheet.h"
#include "SegmentList.h"

namespace {

// Start, end and an optional title; Title defaults to empty so that two-value braces in the cases
// are enough.
struct TSpan {
    TMilliseconds Start, End;
    std::string Title = {};
};

// Numbers the spans 1, 2, … in the order given, without sorting, and sets Chosen; the default -1
// stands for no chosen segment.
TSegmentList List(const std::vector<TSpan>& spans, int chosen = -1)
{
    TSegmentList list;
    for (const TSpan& s : spans)
        list.Items.push_back(TSegment{.Start = s.Start, .End = s.End, .Title = s.Title,
                                      .Number = static_cast<int>(list.Items.size()) + 1});
    list.Chosen = chosen;
    return list;
}

// Turns number, times, title and Chosen into text such as "[1:1000-2000 a] chosen 0" so that
// EXPECT_EQ compares just these fields and prints a readable difference; other fields such as
// Album are not compared.
std::string Show(const TSegmentList& list)
{
    std::string text;
    for (const TSegment& s : list.Items)
        text += "[" + std::to_string(s.Number) + ":" + std::to_string(s.Start) + "-" + std::to_string(s.End)
              + (s.Title.empty() ? "" : " " + s.Title) + "]";
    return text + " chosen " + std::to_string(list.Chosen);
}

TEST(SegmentList, AddingASelectionKeepsOrderAndMergesOverlaps)
{
    struct TCase {
        const char* Name;
        TSegmentList Before;
        TMilliseconds Start, End;
        TSegmentList After;
    };
    // In the "over two" case, 1500-3500 overlaps 1000-2000 and 3000-4000, which merge into
    // 1000-4000 keeping the first title "a". The merged segment becomes the chosen one, at index
    // 0. Ends that merely touch do not merge. An empty or backwards selection returns the list
    // unchanged, Chosen included.
    const TCase cases[] = {
        {"first", List({}), 1000, 2000, List({{1000, 2000}}, 0)},
        {"before the others", List({{3000, 4000, "b"}}), 1000, 2000, List({{1000, 2000}, {3000, 4000, "b"}}, 0)},
        {"between", List({{0, 1000}, {3000, 4000}}), 1000, 3000, List({{0, 1000}, {1000, 3000}, {3000, 4000}}, 1)},
        {"after", List({{0, 1000}}, 0), 5000, 6000, List({{0, 1000}, {5000, 6000}}, 1)},
        {"touching is no overlap", List({{1000, 2000}}), 2000, 2500, List({{1000, 2000}, {2000, 2500}}, 1)},
        {"inside one", List({{1000, 5000, "a"}}), 2000, 3000, List({{1000, 5000, "a"}}, 0)},
        {"over two, first texts stay", List({{1000, 2000, "a"}, {3000, 4000, "b"}, {6000, 7000, "c"}}), 1500,
         3500, List({{1000, 4000, "a"}, {6000, 7000, "c"}}, 0)},
        {"around all", List({{1000, 2000, "a"}, {3000, 4000}}), 0, 9000, List({{0, 9000, "a"}}, 0)},
        {"the same again", List({{1000, 2000, "a"}}), 1000, 2000, List({{1000, 2000, "a"}}, 0)},
        {"same start, longer", List({{1000, 2000}}), 1000, 3000, List({{1000, 3000}}, 0)},
        {"empty selection", List({{1000, 2000}}, -1), 4000, 4000, List({{1000, 2000}}, -1)},
        {"backwards selection", List({{1000, 2000}}, 0), 5000, 4000, List({{1000, 2000}}, 0)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Show(WithSelection(c.Before, c.Start, c.End)), Show(c.After)) << c.Name;
}

TEST(SegmentList, RemovingChoosingAndRetitling)
{
    // Chosen starts at 1, the middle segment, so each removal case shows where the choice moves.
    const TSegmentList three = List({{0, 1000, "a"}, {1000, 2000, "b"}, {5000, 6000, "c"}}, 1);
    struct TCase {
        const char* Name;
        TSegmentList Got, Want;
    };
    // After removing index 1, Chosen stays 1 and now points at "c", which is renumbered 2.
    // Removing the last item moves the choice back one place. An index outside the list, or -1,
    // changes nothing, while choosing outside the list clears the choice to -1.
    const TCase cases[] = {
        {"remove the middle: the next is chosen", WithoutSegment(three, 1),
         List({{0, 1000, "a"}, {5000, 6000, "c"}}, 1)},
        {"remove the last: the one before", WithoutSegment(three, 2), List({{0, 1000, "a"}, {1000, 2000, "b"}}, 1)},
        {"remove the only one", WithoutSegment(List({{0, 1000}}, 0), 0), List({})},
        {"remove outside", WithoutSegment(three, 3), three},
        {"remove -1", WithoutSegment(three, -1), three},
        {"choose", Choosing(three, 2), List({{0, 1000, "a"}, {1000, 2000, "b"}, {5000, 6000, "c"}}, 2)},
        {"choose outside: none", Choosing(three, 7), List({{0, 1000, "a"}, {1000, 2000, "b"}, {5000, 6000, "c"}})},
        {"retitle", Retitled(three, 0, "开场"), List({{0, 1000, "开场"}, {1000, 2000, "b"}, {5000, 6000, "c"}}, 1)},
        {"retitle outside", Retitled(three, 5, "x"), three},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Show(c.Got), Show(c.Want)) << c.Name;
}

TEST(SegmentList, TakingAStretchOutLeavesEverythingButIt)
{
    struct TCase {
        const char* Name;
        TSegmentList Before;
        TMilliseconds Start, End;
        TSegmentList After;
    };
    // With an empty list, the duration lets the whole file 0-10000 stand as the one segment the
    // stretch is taken out of.
    const TMilliseconds duration = 10000;
    // A stretch inside a segment splits it in two, and both halves keep the title. A stretch over
    // segment edges trims them, and segments wholly inside are dropped. Every expected result has
    // no chosen segment.
    const TCase cases[] = {
        {"empty list: the whole file but it", List({}), 2000, 3000, List({{0, 2000}, {3000, 10000}})},
        {"at the very start", List({}), 0, 3000, List({{3000, 10000}})},
        {"at the very end", List({}), 7000, 10000, List({{0, 7000}})},
        {"everything", List({}), 0, 10000, List({})},
        {"cuts one in two, texts on both", List({{1000, 5000, "a"}}, 0), 2000, 3000,
         List({{1000, 2000, "a"}, {3000, 5000, "a"}})},
        {"over the edges of two", List({{0, 2000, "a"}, {3000, 5000, "b"}}), 1500, 4000,
         List({{0, 1500, "a"}, {4000, 5000, "b"}})},
        {"in a gap", List({{0, 1000}, {5000, 6000}}), 2000, 3000, List({{0, 1000}, {5000, 6000}})},
        {"a whole segment", List({{0, 1000}, {2000, 3000}, {5000, 6000}}), 1500, 4000,
         List({{0, 1000}, {5000, 6000}})},
        {"empty stretch", List({{0, 1000}}), 500, 500, List({{0, 1000}})},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Show(WithoutStretch(c.Before, c.Start, c.End, duration)), Show(c.After)) << c.Name;
}

TEST(SegmentList, FromPiecesAndFromSilences)
{
    // Pieces out of order, overlapping or empty keep the list's rules.
    const std::vector<TSegment> pieces = {
        {.Start = 5000, .End = 6000, .Title = "c"},
        {.Start = 0, .End = 1000, .Title = "a"},
        {.Start = 800, .End = 2000, .Title = "b"},
        {.Start = 3000, .End = 3000, .Title = "empty"},
    };
    // ListOf sorts by start, merges 0-1000 with the overlapping 800-2000 into 0-2000 keeping "a",
    // drops the empty 3000-3000 piece and renumbers from 1.
    EXPECT_EQ(Show(ListOf(pieces)), Show(List({{0, 2000, "a"}, {5000, 6000, "c"}})));

    struct TCase {
        std::vector<TMilliseconds> Points;
        TSegmentList Want;
    };
    // Points at 0, at or beyond the duration, or not above the previous point are dropped; with no
    // points, the whole file is one segment.
    const TCase cases[] = {
        {{}, List({{0, 9000}})},
        {{3000, 6000}, List({{0, 3000}, {3000, 6000}, {6000, 9000}})},
        // Points outside the file or out of order are left out.
        {{0, 3000, 2000, 9000, 12000}, List({{0, 3000}, {3000, 9000}})},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Show(SplitAt(c.Points, 9000)), Show(c.Want)) << ::testing::PrintToString(c.Points);
    // A zero-length file gives an empty list whatever the points.
    EXPECT_EQ(Show(SplitAt({1000}, 0)), Show(List({})));
}

TEST(SegmentList, ACueSheetOfTheListReadsBackAsTheList)
{
    // A sheet holds starts alone: a list that covers the file comes back whole, at the
    // sheet's 1/75 s.
    const TSegmentList list = List({{0, 61000, "序曲"}, {61000, 125400, "Second \"take\""}, {125400, 200000}});
    // The arguments after the items are the audio path, the album and the artist written into the
    // sheet.
    const std::string text = CueSheetText(list.Items, "/music/live.mp3", "Album", "Band");
    const TCueParse parse = ParseCueSheet(text);
    ASSERT_TRUE(parse.Sheet) << parse.Error;
    // The duration supplies the last piece's end, which a sheet of starts alone cannot hold.
    const TCuePieces pieces = CuePieces(*parse.Sheet, 200000, "live.mp3");
    ASSERT_TRUE(pieces.Error.empty()) << pieces.Error;
    const TSegmentList back = ListOf(pieces.Pieces);
    ASSERT_EQ(back.Items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The tolerance is one cue frame, 1000 / 75 ≈ 13.3 ms, since the sheet stores times in
        // 1/75 s units.
        EXPECT_NEAR(static_cast<double>(back.Items[i].Start), static_cast<double>(list.Items[i].Start), 1000.0 / 75);
        EXPECT_EQ(back.Items[i].Number, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(back.Items[0].Title, "序曲");
    // Double quotes in a title come back as single quotes after the round trip.
    EXPECT_EQ(back.Items[1].Title, "Second 'take'");
    EXPECT_EQ(back.Items[1].Album, "Album");
    EXPECT_EQ(back.Items.back().End, 200000);
}

} // namespace
