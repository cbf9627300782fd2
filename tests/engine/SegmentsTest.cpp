/*
 * Checks the rules for split points, the pieces built from them and the file names given to those
 * pieces. SplitPointsFault judges a list of cut times against a file's duration, and PiecesBetween
 * turns valid points into numbered pieces that PointsOf turns back into the same points.
 * EveryPoints makes points at a fixed interval, and the tests confirm SplitPointsFault accepts
 * them. PieceFileName fills a name template from a piece's fields, replaces characters that do not
 * belong in a file name and shortens long names. The remaining helpers choose a default template
 * and take a source path apart.
 */
#include <gtest/gtest.h>

#include "PieceName.h"
#include "Segments.h"

namespace {

// A point is valid only if it lies strictly inside (0, duration) and is greater than the point
// before it, so no piece can be empty.
TEST(SplitPoints, FaultsOfPointsOutOfOrderOrOutsideTheFile)
{
    struct TCase {
        std::vector<TMilliseconds> Points;
        bool Fault;
    };
    const TMilliseconds duration = 10000;
    const TCase cases[] = {
        {{}, false},
        {{1}, false},
        {{9999}, false},
        {{1000, 2000, 3000}, false},
        {{0}, true},          // a piece of nothing at the start
        {{10000}, true},      // a piece of nothing at the end
        {{12000}, true},
        {{-5}, true},
        {{2000, 2000}, true}, // not strictly increasing
        {{3000, 2000}, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitPointsFault(c.Points, duration).has_value(), c.Fault) << ::testing::PrintToString(c.Points);
    // The fault message shows the offending time as hhh:mm:ss.mmm: 2000 ms, the point that breaks
    // the order, prints as 000:00:02.000.
    EXPECT_NE(SplitPointsFault({3000, 2000}, duration)->find("000:00:02.000"), std::string::npos);
}

TEST(SplitPoints, PiecesCoverTheWholeFileWithoutGapOrOverlap)
{
    // n points always give n + 1 pieces, numbered from 1, that touch end to start from 0 to the
    // duration; PointsOf recovers the points exactly.
    const std::vector<std::vector<TMilliseconds>> table = {{}, {1}, {500, 501, 9000}, {4000}};
    for (const auto& points : table) {
        const std::vector<TSegment> pieces = PiecesBetween(points, 10000);
        ASSERT_EQ(pieces.size(), points.size() + 1);
        EXPECT_EQ(pieces.front().Start, 0);
        EXPECT_EQ(pieces.back().End, 10000);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].Number, static_cast<int>(i) + 1);
            EXPECT_LT(pieces[i].Start, pieces[i].End);
            if (i > 0) {
                EXPECT_EQ(pieces[i].Start, pieces[i - 1].End);
            }
        }
        EXPECT_EQ(PointsOf(pieces), points);
    }
}

TEST(SplitPoints, EveryNTheLastPieceShorter)
{
    struct TCase {
        TMilliseconds Every, Duration;
        std::vector<TMilliseconds> Points;
    };
    // Points are the multiples of Every strictly below Duration. 1800000 / 600000 gives 600000 and
    // 1200000, because 1800000 is the end itself; one more millisecond adds 1800000 and a last
    // piece of 1 ms. An interval of zero or less, or not shorter than the file, gives no points.
    const TCase cases[] = {
        {600000, 1800000, {600000, 1200000}},  // whole pieces: no empty last one
        {600000, 1800001, {600000, 1200000, 1800000}},
        {1000, 2500, {1000, 2000}},
        {5000, 2500, {}},
        {5000, 5000, {}},
        {0, 2500, {}},
        {-1, 2500, {}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EveryPoints(c.Every, c.Duration), c.Points) << c.Every << " / " << c.Duration;
        EXPECT_EQ(EveryPieceCount(c.Every, c.Duration), static_cast<std::int64_t>(c.Points.size()) + 1);
        // Every generated list must pass the point check, so interval splits never fail
        // validation.
        EXPECT_FALSE(SplitPointsFault(c.Points, c.Duration));
    }
}

TEST(PieceName, FieldsFilledAndBadCharactersReplaced)
{
    // Count sets how many digits {n} gets: 12 pieces give two digits, so piece 3 shows as 03.
    TPieceNameFields fields;
    fields.Piece.Number = 3;
    fields.Count = 12;
    fields.Name = "concert";
    fields.Piece.Title = "A/B: \"live\"?";
    fields.Piece.Artist = "歌手";
    fields.Piece.Album = "专辑";
    fields.Piece.Start = 61500;
    fields.Piece.End = 3723004;
    struct TCase {
        std::string Template;
        std::string Expected;
    };
    // {start} of 61500 ms reads 000_01_01.500 and {end} of 3723004 ms, 1 h 2 min 3.004 s, reads
    // 001_02_03.004, with colons replaced. "/", ":", quotes, "?" and tabs become "_". A "{"
    // without a closing brace stays as literal text. A leading "." or "-" is replaced, which turns
    // "../" into "_._".
    const TCase cases[] = {
        {DefaultPieceName, "concert_03.mp3"},
        {"{n} - {title}", "03 - A_B_ _live__.mp3"},
        {"{artist}/{album}/{n}", "歌手_专辑_03.mp3"},
        {"{start}-{end}", "000_01_01.500-001_02_03.004.mp3"},
        {"{n} of {N}", "03 of 12.mp3"},
        {"no fields", "no fields.mp3"},
        {"{title", "{title.mp3"},
        {"tab\there", "tab_here.mp3"},
        // Never hidden, never taken for an option.
        {"../x_{n}", "_._x_03.mp3"},
        {".{n}", "_03.mp3"},
        {"-rf_{n}", "_rf_03.mp3"},
        {"{n}-", "03-.mp3"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PieceFileName(c.Template, fields), c.Expected) << c.Template;

    // 120 pieces need three digits, so piece 3 becomes 003.
    fields.Count = 120;
    EXPECT_EQ(PieceFileName("{n}", fields), "003.mp3"); // as many digits as the last number
    fields.Piece.Title.clear();
    EXPECT_EQ(PieceFileName("{title}", fields), "003.mp3"); // never an empty name
    fields.Piece.Title = std::string(300, 'x');
    // Names are capped at 254 bytes with the extension: 250 title characters plus ".mp3".
    EXPECT_EQ(PieceFileName("{title}", fields).size(), 254u);
    fields.Piece.Title = std::string(249, 'x') + "中";
    // 249 bytes plus the 3-byte UTF-8 "中" plus ".mp3" would be 256, so the whole character is
    // dropped rather than split.
    EXPECT_EQ(PieceFileName("{title}", fields), std::string(249, 'x') + ".mp3"); // no half character
    // Extension replaces the default ".mp3" suffix.
    fields.Extension = ".mp2";
    EXPECT_EQ(PieceFileName("{n}", fields), "003.mp2");
}

// A name too long loses its longest texts, literal or a field's; numbers and times stay
// whole, so the pieces keep names of their own.
TEST(PieceName, ShortenedNamesKeepTheirFields)
{
    TPieceNameFields fields;
    fields.Piece.Number = 7;
    fields.Count = 9;
    fields.Name = "album";
    fields.Piece.Title = std::string(300, 't');
    const std::string longText(300, '=');
    struct TCase {
        std::string Template;
        std::string Expected;
    };
    // The longest texts are cut first until the name fits in 254 bytes. In the third case, the
    // 300-byte literal and the 300-byte title are each cut to 124, and 124 + 124 + "07" + ".mp3" =
    // 254. In the fourth, the title alone is cut to 241, and 2 + 241 + 5 + 2 + 4 = 254.
    const TCase cases[] = {
        {"{title}_{n}", std::string(247, 't') + "_07.mp3"},
        {"{name} " + longText + " {n}", "album " + std::string(242, '=') + "07.mp3"},
        {longText + "{title}{n}", std::string(124, '=') + std::string(124, 't') + "07.mp3"},
        {"{n}{title}{name}{N}", "07" + std::string(241, 't') + "album09.mp3"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PieceFileName(c.Template, fields), c.Expected) << c.Template.substr(0, 20);
    // When the title and name are both long, they end up equal at 124 bytes each, leaving room for
    // "07.mp3".
    fields.Name = std::string(200, 'a');
    EXPECT_EQ(PieceFileName("{title}{name}{n}", fields), std::string(124, 't') + std::string(124, 'a') + "07.mp3");
}

// The titled template is chosen only when every piece has a non-empty title; no pieces, or one
// piece without a title, gives the default.
TEST(PieceName, DefaultTemplateUsesTitlesWhenEveryPieceHasOne)
{
    std::vector<TSegment> pieces(2);
    EXPECT_EQ(DefaultPieceTemplate(pieces), DefaultPieceName);
    pieces[0].Title = "One";
    EXPECT_EQ(DefaultPieceTemplate(pieces), DefaultPieceName);
    pieces[1].Title = "Two";
    EXPECT_EQ(DefaultPieceTemplate(pieces), TitledPieceName);
    EXPECT_EQ(DefaultPieceTemplate({}), DefaultPieceName);
}

// PieceNameFault rejects unknown field names, an unclosed brace and empty braces, even though
// PieceFileName keeps an unclosed "{title" as literal text.
TEST(PieceName, TemplateFaults)
{
    EXPECT_FALSE(PieceNameFault(DefaultPieceName));
    EXPECT_FALSE(PieceNameFault("{n}{name}{title}{artist}{album}{start}{end} plain"));
    EXPECT_TRUE(PieceNameFault("{number}"));
    EXPECT_TRUE(PieceNameFault("{n"));
    EXPECT_TRUE(PieceNameFault("{}"));
}

// A leading dot, as in ".hidden", belongs to the stem; only the last path component counts, so a
// dot in "dir.d" is ignored.
TEST(PieceName, StemOfTheSourceName)
{
    EXPECT_EQ(FileNameStem("/music/live.set.mp3"), "live.set");
    EXPECT_EQ(FileNameStem("song"), "song");
    EXPECT_EQ(FileNameStem("dir.d/.hidden"), ".hidden");
    struct TCase {
        const char* Path;
        const char* Stem;
        const char* Extension;
        const char* PieceExtension;
    };
    // Only some suffixes count as an extension: "take.1", "x.toolong", "x.a b" and "dot." have
    // none, and for these PieceExtension falls back to ".mp3". A recognised extension keeps its
    // case, as ".MP2" shows.
    const TCase cases[] = {
        {"/m/a.mp3", "a", ".mp3", ".mp3"},
        {"/m/a.MP2", "a", ".MP2", ".MP2"},
        {"a.b.mpga", "a.b", ".mpga", ".mpga"},
        {"take.1", "take.1", "", ".mp3"},
        {"x.toolong", "x.toolong", "", ".mp3"},
        {"x.a b", "x.a b", "", ".mp3"},
        {"dot.", "dot.", "", ".mp3"},
        {"d.mp3/song", "song", "", ".mp3"},
        {".mp3", ".mp3", "", ".mp3"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FileNameStem(c.Path), c.Stem) << c.Path;
        EXPECT_EQ(FileNameExtension(c.Path), c.Extension) << c.Path;
        EXPECT_EQ(PieceExtension(c.Path), c.PieceExtension) << c.Path;
        // Stem and extension together always rebuild the last path component, so no character is
        // lost.
        EXPECT_EQ(FileNameStem(c.Path) + FileNameExtension(c.Path),
                  std::string(c.Path).substr(std::string(c.Path).rfind('/') + 1));
    }
}

} // namespace
