// Many pieces as one request: each piece is the very file a cut request of its own writes,
// with its own tag values over the request's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CutRequest.h"
#include "JobProgress.h"
#include "ScratchDir.h"
#include "TaggedSong.h"
#include "ToolRun.h"

namespace {

// Writes the bytes as song.mp3 in the scratch folder and analyses that file; every call uses the
// same name, so a folder holds one song at a time.
TMp3Analysis SongFile(const TScratchFolder& dir, const std::string& bytes)
{
    const std::string path = dir.Path("song.mp3");
    std::ofstream(path, std::ios::binary) << bytes;
    return AnalyseMp3File(path);
}

// Sets only Title and Track and leaves the other fields unset, so that when laid over the
// request's values these two replace theirs and the rest come through.
TTagValues TitleAndTrack(const std::string& title, const std::string& track)
{
    TTagValues values;
    values.Title = title;
    values.Track = track;
    return values;
}

} // namespace

TEST(CutPieces, EachPieceIsTheCutOfItsOwnRequest)
{
    struct TCase {
        const char* Name;
        TCutMode Mode;
        bool ID3v1, Id3v2;
    };
    // The cases cover both cut modes and the tag switches; the last two check that pieces still
    // equal single cuts when ID3v2, or both tags, are off.
    const TCase cases[] = {
        {"exact, both tags", TCutMode::Exact, true, true},
        {"plain, both tags", TCutMode::Plain, true, true},
        {"exact, no ID3v2", TCutMode::Exact, true, false},
        {"exact, no tags", TCutMode::Exact, false, false},
    };
    TScratchFolder dir;
    const TMp3Analysis analysis = SongFile(dir, V23Song());
    ASSERT_TRUE(analysis.Valid);
    // Read once and shared by every case and every single cut, so a piece and the cut it is
    // compared with start from the same tag.
    const TId3v2Source id3v2 = TId3v2Source::FromFile(analysis.FileName);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPiecesRequest request;
        request.Source = analysis.FileName;
        request.Mode = c.Mode;
        request.Tags.ID3v1 = c.ID3v1;
        request.Tags.Id3v2 = c.Id3v2;
        request.Tags.Values.Album = "Whole";
        request.Tags.Values.Title = "Overridden";
        request.Overwrite = true; // the pieces of the case before
        // The third piece runs to the song's end, has no values of its own and no ID3v2 track, so
        // only the request's Album "Whole" and Title "Overridden" reach it.
        request.Pieces = {
            {{0, 700}, dir.Path("p1.mp3"), TitleAndTrack("One", "1"), "1/3"},
            {{700, 2100}, dir.Path("p2.mp3"), TitleAndTrack("Two", "2"), "2/3"},
            {{2100, std::nullopt}, dir.Path("p3.mp3"), TTagValues{}, std::nullopt},
        };
        // Records each index as its outcome is reported, so the check below asserts one report per
        // piece, in order.
        std::vector<std::size_t> told;
        const std::vector<TCutOutcome> outcomes = CarryOutPieces(
            request, analysis, id3v2, nullptr, [&](std::size_t i, const TCutOutcome&) { told.push_back(i); });
        ASSERT_EQ(outcomes.size(), 3u);
        EXPECT_EQ(told, (std::vector<std::size_t>{0, 1, 2}));
        for (const TCutPiece& piece : request.Pieces) {
            SCOPED_TRACE(piece.Output);
            // The same piece as a cut request: ID3v1 from the values, ID3v2 with its track.
            TCutRequest one;
            one.Source = analysis.FileName;
            one.Ranges = {piece.Range};
            one.Mode = c.Mode;
            one.Tags = request.Tags;
            // The piece's set fields win: with "One" and "1", the cut gets Title "One", Track "1"
            // and keeps Album "Whole".
            one.Tags.Values = Overlaid(request.Tags.Values, piece.Values);
            one.Output = dir.Path("one.mp3");
            one.Overwrite = true; // the name of the piece before
            const TCutOutcome single = CarryOutCut(one, analysis, id3v2);
            ASSERT_TRUE(single.Saved.Saved());
            std::string expected = ReadBytes(one.Output);
            // The piece's Id3v2Track goes into its ID3v2 tag only, so the single cut's rendered
            // tag is swapped for one carrying that track, and everything after the tag is kept
            // through substr(own.size()); this relies on the single cut beginning with exactly the
            // bytes Render gives.
            if (piece.Id3v2Track && c.Id3v2) {
                TTagValues v2 = one.Tags.Values;
                v2.Track = piece.Id3v2Track;
                const std::vector<std::uint8_t> own = id3v2.Render(one.Tags.Values, PartOfTheSong);
                const std::vector<std::uint8_t> other = id3v2.Render(v2, PartOfTheSong);
                expected = std::string(other.begin(), other.end()) + expected.substr(own.size());
            }
            EXPECT_EQ(ReadBytes(piece.Output), expected);
        }
        // TRCK reads "2/3" from the piece's Id3v2Track, not its Track "2", while TALB still comes
        // from the request.
        if (c.Id3v2) {
            TReadBack back(ReadBytes(dir.Path("p2.mp3")));
            EXPECT_EQ(back.Text("TIT2"), "Two");
            EXPECT_EQ(back.Text("TRCK"), "2/3");
            EXPECT_EQ(back.Text("TALB"), "Whole");
        }
    }
}

TEST(CutPieces, ARefusalOrAStopLeavesNoPiece)
{
    TScratchFolder dir;
    const TMp3Analysis analysis = SongFile(dir, SongBytes());
    ASSERT_TRUE(analysis.Valid);
    const TId3v2Source id3v2 = TId3v2Source::FromFile(analysis.FileName);
    TPiecesRequest request;
    request.Source = analysis.FileName;
    // Pieces given only a range and an output; the second names a folder that does not exist.
    request.Pieces = {{{0, 1000}, dir.Path("a.mp3")},
                      {{1000, 2000}, dir.Path("no such folder/b.mp3")},
                      {{2000, 3000}, dir.Path("c.mp3")}};
    // Outcomes stop at the failing piece: the first is reported Withdrawn, the second
    // FolderMissing, the third is never cut, and neither a.mp3 nor c.mp3 is left.
    std::vector<TCutOutcome> outcomes = CarryOutPieces(request, analysis, id3v2);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].Saved.Refusal, TSaveRefusal::Withdrawn);
    EXPECT_EQ(outcomes[1].Saved.Refusal, TSaveRefusal::FolderMissing);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a.mp3")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("c.mp3")));

    // Stopped once the first piece is written: nothing is left.
    request.Pieces[1].Output = dir.Path("b.mp3");
    std::int64_t last = 0;
    bool told = false;
    // Checks that done never falls or passes total, and returns false once done reaches a third of
    // total, after the first of three 1000 ms pieces.
    TJobProgress progress([&](std::int64_t done, std::int64_t total) {
        EXPECT_GE(done, last);
        EXPECT_LE(done, total);
        last = done;
        return done < total / 3;
    });
    // The stop surfaces as EJobCancelled, with the piece callback never called, so no piece is
    // reported.
    EXPECT_THROW(CarryOutPieces(request, analysis, id3v2, &progress,
                                [&](std::size_t, const TCutOutcome&) { told = true; }),
                 EJobCancelled);
    EXPECT_GE(last, 1000); // the first piece was written
    EXPECT_FALSE(told);
    // Only song.mp3 may remain, so the first piece, already written, must have been removed.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        ++files;
    EXPECT_EQ(files, 1u); // the song alone
}
