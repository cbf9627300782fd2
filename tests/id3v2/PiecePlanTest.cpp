// The plan of pieces: segments, the source's texts, given values and a template become the
// pieces request, and what stops it is found before anything is written.
#include <gtest/gtest.h>

#include <fstream>

#include "PiecePlan.h"
#include "ScratchDir.h"

namespace {

// Fills only the four fields the plans read; the title defaults to empty, which leaves a piece
// untitled.
TSegment Piece(int number, TMilliseconds start, TMilliseconds end, const std::string& title = {})
{
    TSegment segment;
    segment.Number = number;
    segment.Start = start;
    segment.End = end;
    segment.Title = title;
    return segment;
}

// Three back-to-back segments that cover the whole 9000 ms, the third untitled; the source name
// has two dots, so only the last one starts the extension.
TPiecesAsk ThreePieces()
{
    TPiecesAsk ask;
    ask.Source = "/music/live.set.mp2";
    ask.Duration = 9000;
    ask.Segments = {Piece(1, 0, 3000, "One"), Piece(2, 3000, 6000, "Two"), Piece(3, 6000, 9000)};
    ask.Folder = "/out";
    return ask;
}

TTagValues SourceTitleAndArtist()
{
    TTagValues texts;
    texts.Title = "Source title";
    texts.Artist = "Source artist";
    return texts;
}

} // namespace

TEST(PiecePlan, NamesTagValuesAndRanges)
{
    TPiecesAsk ask = ThreePieces();
    TPiecesRequest request = PlanPieces(ask, SourceTitleAndArtist());
    // One planned piece for each segment, in segment order.
    ASSERT_EQ(request.Pieces.size(), 3u);
    // Not every piece titled: the source's name and the number; its extension kept.
    EXPECT_EQ(request.Pieces[0].Output, "/out/live.set_01.mp2");
    // Each piece's own title goes into its tags, numbered n and n/N; the last runs to the end.
    EXPECT_EQ(request.Pieces[1].Values.Title, "Two");
    // The plain field holds the bare number, while the ID3v2 form adds the count of segments:
    // piece 2 of 3 gives "2" and "2/3".
    EXPECT_EQ(request.Pieces[1].Values.Track, "2");
    EXPECT_EQ(request.Pieces[1].Id3v2Track, "2/3");
    EXPECT_FALSE(request.Pieces[2].Values.Title.has_value()); // the source's stays
    // A middle piece keeps its segment's bounds in milliseconds.
    EXPECT_EQ(request.Pieces[1].Range, (TTimeRange{3000, 6000}));
    EXPECT_EQ(request.Pieces[2].Range, (TTimeRange{6000, std::nullopt}));

    // Named by a template: the segment's title, else the given one, else the source's.
    ask.NameTemplate = "{n} {title} - {artist}";
    request = PlanPieces(ask, SourceTitleAndArtist());
    // {n} is padded to two digits, so 1 becomes "01"; the folder is joined in front and the
    // source's extension is added after the name.
    EXPECT_EQ(request.Pieces[0].Output, "/out/01 One - Source artist.mp2");
    // The third segment has no title, so the source's title fills {title}.
    EXPECT_EQ(request.Pieces[2].Output, "/out/03 Source title - Source artist.mp2");
    ask.Tags.Values.Title = "Given";
    // The index is zero-based (2 gives "03"), and the result is the bare file name without the
    // folder; for an untitled piece the given title outranks the source's.
    EXPECT_EQ(PlannedPieceName(ask, 2, SourceTitleAndArtist()), "03 Given - Source artist.mp2");

    // Values over the segments' texts (the command line's), a track given for all, no numbering.
    ask.Over.Title = "Over";
    // A track value given for all pieces replaces the numbering, so no n/N form is planned.
    ask.Over.Track = "9";
    request = PlanPieces(ask, SourceTitleAndArtist());
    EXPECT_EQ(request.Pieces[0].Values.Title, "Over");
    EXPECT_EQ(request.Pieces[0].Values.Track, "9");
    EXPECT_FALSE(request.Pieces[0].Id3v2Track.has_value());
    // Clearing the given values brings the numbering back; switching it off then leaves both track
    // fields empty.
    ask.Over = {};
    ask.NumberTracks = false;
    request = PlanPieces(ask, SourceTitleAndArtist());
    EXPECT_FALSE(request.Pieces[0].Values.Track.has_value());
    EXPECT_FALSE(request.Pieces[0].Id3v2Track.has_value());
}

TEST(PiecePlan, DefaultTemplateTakesTitlesWhenEveryPieceHasOne)
{
    TPiecesAsk ask = ThreePieces();
    ask.Segments[2].Title = "Three/Four";
    // No source texts are needed here, because every piece has its own title.
    const TPiecesRequest request = PlanPieces(ask, TTagValues{});
    EXPECT_EQ(request.Pieces[0].Output, "/out/01 One.mp2");
    // The "/" inside a title becomes "_", so the title cannot add a folder level to the output
    // path.
    EXPECT_EQ(request.Pieces[2].Output, "/out/03 Three_Four.mp2");
}

TEST(PiecePlan, FaultsFoundBeforeAnythingIsWritten)
{
    TScratchFolder dir;
    std::ofstream(dir.Path("song.mp3")) << "source";
    std::ofstream(dir.Path("taken_02.mp3")) << "taken";
    // Builds a request whose pieces carry only output paths inside the scratch folder, beside the
    // real song.mp3 and taken_02.mp3.
    const auto request = [&](const std::vector<std::string>& names, bool overwrite) {
        TPiecesRequest r;
        r.Source = dir.Path("song.mp3");
        r.Overwrite = overwrite;
        for (const std::string& name : names) {
            TCutPiece piece;
            piece.Output = dir.Path(name);
            r.Pieces.push_back(piece);
        }
        return r;
    };
    struct TCase {
        const char* What;
        std::vector<TPiecesRequest> Requests;
        TPiecesFaultKind Kind;
        std::string Path;
    };
    // Each case gives the first fault expected and the path it names; "" and None mean the
    // requests can go ahead.
    const TCase cases[] = {
        {"new names", {request({"a_01.mp3", "a_02.mp3"}, false)}, TPiecesFaultKind::None, ""},
        {"one name twice", {request({"a.mp3", "a.mp3"}, true)}, TPiecesFaultKind::SameName, dir.Path("a.mp3")},
        {"twice over two sources", {request({"a.mp3"}, false), request({"a.mp3"}, false)},
         TPiecesFaultKind::SameName, dir.Path("a.mp3")},
        {"over the source", {request({"song.mp3"}, true)}, TPiecesFaultKind::ReplacesSource, dir.Path("song.mp3")},
        {"a file exists", {request({"taken_01.mp3", "taken_02.mp3"}, false)}, TPiecesFaultKind::Exists,
         dir.Path("taken_02.mp3")},
        {"overwriting asked", {request({"taken_01.mp3", "taken_02.mp3"}, true)}, TPiecesFaultKind::None, ""},
    };
    // Several requests are checked together, so a name used by two different sources is caught as
    // well.
    for (const TCase& c : cases) {
        const TPiecesFault fault = PiecesFault(c.Requests);
        EXPECT_EQ(fault.Kind, c.Kind) << c.What;
        EXPECT_EQ(fault.Path, c.Path) << c.What;
    }
    // The first argument is the number of pieces: 10000 stays within DefaultMaxPieces, 3600000
    // goes over it, and the fault's text states that count.
    EXPECT_EQ(PiecesCountFault(10000, DefaultMaxPieces).Kind, TPiecesFaultKind::None);
    const TPiecesFault tooMany = PiecesCountFault(3600000, DefaultMaxPieces);
    EXPECT_EQ(tooMany.Kind, TPiecesFaultKind::TooMany);
    EXPECT_NE(PiecesFaultText(tooMany).find("3600000 pieces"), std::string::npos);
}

TEST(PiecePlan, KeptRangesOfAJoin)
{
    using TRanges = std::vector<TTimeRange>;
    struct TCase {
        TRanges Given;
        bool Remove;
        TRanges Kept;
    };
    // Without removal the ranges come back as given; with removal the gaps between them over
    // 0..1000 are kept, for example {100,200} leaves {0,100} and {200,end}.
    const TCase cases[] = {
        {{{100, 200}, {300, std::nullopt}}, false, {{100, 200}, {300, std::nullopt}}},
        {{{100, 200}}, true, {{0, 100}, {200, std::nullopt}}},
        {{{0, 200}, {500, 600}}, true, {{200, 500}, {600, std::nullopt}}},
        {{{100, std::nullopt}}, true, {{0, 100}}},
        {{{100, 1000}}, true, {{0, 100}}}, // to the end: nothing after it
    };
    // 1000 is the duration: a range that ends there counts as running to the end.
    for (const TCase& c : cases)
        EXPECT_EQ(KeptRanges(c.Given, c.Remove, 1000), c.Kept);
    // A segment that ends at the duration becomes open-ended, just like the last planned piece.
    EXPECT_EQ(SegmentRanges({Piece(1, 0, 300), Piece(2, 500, 1000)}, 1000),
              (TRanges{{0, 300}, {500, std::nullopt}}));
    // Ranges are counted from 1, and milliseconds are shown as times, so 1000 ms reads
    // 000:00:01.000; a range whose start equals its end is empty.
    EXPECT_EQ(EmptyRangeFault({{0, 100}, {1000, 1000}}), "range 2 (000:00:01.000-000:00:01.000) is empty");
    EXPECT_EQ(EmptyRangeFault({{0, 100}, {1000, std::nullopt}}), "");
}
