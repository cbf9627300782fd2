/*
 * Tests the cue sheet code. It covers times written as minutes:seconds:frames at 75 frames a
 * second and their conversion to milliseconds and samples, and reading a sheet's title, performer,
 * files and tracks. It also covers turning the tracks of one audio file into timed pieces, and
 * writing a sheet that reads back. Sheets are given as raw bytes, so the tests also cover UTF-8,
 * GBK and UTF-16 text, every kind of line end, track numbers far past 99, and errors that name
 * their line and quote bad text with control bytes escaped. The last test writes and reads .cue
 * files in a temporary folder and checks that the source audio file is never written over.
 */
#include <gtest/gtest.h>

#include "CueSheet.h"
#include "SheetText.h"
#include "TagText.h"

namespace {

const std::string Album = "PERFORMER \"The Band\"\nTITLE \"Live at Home\"\nFILE \"live.mp3\" MP3\n";

std::string Track(int n, const std::string& body)
{
    // Track(7, body) gives "  TRACK 07 AUDIO" and a line end, then the body; numbers of 10 and up
    // get no leading zero.
    return "  TRACK " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " AUDIO\n" + body;
}

TEST(CueTime, MinutesSecondsAndFramesOfA75th)
{
    struct TCase {
        std::string Text;
        std::optional<std::int64_t> Frames;
    };
    // Seconds must be 0 to 59 and frames 0 to 74, with exactly three numeric fields; 00:31:40 is
    // 31 * 75 + 40 = 2365 frames.
    const TCase cases[] = {
        {"00:00:00", 0},
        {"00:31:40", 31 * 75 + 40},
        {"01:00:74", 60 * 75 + 74},
        {"120:00:00", 120 * 60 * 75}, // minutes may pass 99
        {"00:00:75", std::nullopt},   // frames 0-74
        {"00:60:00", std::nullopt},
        {"00:00", std::nullopt},
        {"00:00:00:00", std::nullopt},
        {"0a:00:00", std::nullopt},
        {"::", std::nullopt},
        {"-1:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseCueTime(c.Text), c.Frames) << c.Text;
    // Results are rounded to the nearest millisecond: 2365 frames is 31533.3 ms, 1 frame is 13.3
    // ms and 2 frames are 26.7 ms.
    EXPECT_EQ(CueFramesToMs(31 * 75 + 40), 31533); // 31.5333 s
    EXPECT_EQ(CueFramesToMs(1), 13);
    EXPECT_EQ(CueFramesToMs(2), 27);
    // 31533 ms is 2364.975 frames, which rounds back to 2365, so the time survives the round trip.
    EXPECT_EQ(MsToCueFrames(31533), 31 * 75 + 40);
    EXPECT_EQ(CueTimeText(31 * 75 + 40), "00:31:40");
    struct TSampleCase {
        std::int64_t Frames;
        int Rate;
        std::int64_t Sample;
    };
    // A frame is rate / 75 samples. At 32000 Hz that is 426.67, and 3 frames give exactly 1280
    // because the whole product is rounded once. 540001 frames at 11025 Hz is 540001 * 147 with
    // nothing to round.
    const TSampleCase samples[] = {
        {1, 44100, 588}, {31 * 75 + 40, 44100, 1390620}, {1, 48000, 640}, {1, 22050, 294},
        {1, 32000, 427}, {2, 32000, 853}, {3, 32000, 1280}, // 426 2/3 a frame, rounded once
        {1, 8000, 107},  {2, 8000, 213},  {120 * 60 * 75 + 1, 11025, 79380147},
    };
    for (const TSampleCase& c : samples)
        EXPECT_EQ(CueFramesToSamples(c.Frames, c.Rate), c.Sample) << c.Frames << " at " << c.Rate;
    EXPECT_EQ(CueTimeText(120 * 60 * 75 + 1), "120:00:01");
}

TEST(CueSheet, ReadsTracksTitlesPerformersAndIndexes)
{
    // Track 2 has an unquoted TITLE and both INDEX 00 and INDEX 01; track 3's FLAGS and ISRC lines
    // must parse without error.
    const std::string sheet = "REM GENRE Rock\nREM DATE 1999\n" + Album
        + Track(1, "    TITLE \"Opening Song\"\n    INDEX 01 00:00:00\n")
        + Track(2, "    TITLE Single\n    PERFORMER \"Guest Singer\"\n    INDEX 00 03:10:00\n    INDEX 01 03:12:37\n")
        + Track(3, "    FLAGS DCP\n    ISRC ABCDE1234567\n    INDEX 01 07:00:00\n");
    const TCueParse parse = ParseCueSheet(sheet);
    ASSERT_TRUE(parse.Sheet) << parse.Error;
    const TCueSheet& cue = *parse.Sheet;
    EXPECT_EQ(cue.Title, "Live at Home");
    EXPECT_EQ(cue.Performer, "The Band");
    ASSERT_EQ(cue.Tracks.size(), 3u);
    EXPECT_EQ(cue.Tracks[0].Title, "Opening Song");
    EXPECT_EQ(cue.Tracks[1].Title, "Single");
    EXPECT_EQ(cue.Tracks[1].Performer, "Guest Singer");
    // INDEX 00 becomes PregapAt and INDEX 01 becomes StartAt, both counted in 75ths of a second.
    EXPECT_EQ(cue.Tracks[1].PregapAt, (3 * 60 + 10) * 75);
    EXPECT_EQ(cue.Tracks[1].StartAt, (3 * 60 + 12) * 75 + 37);
    EXPECT_EQ(cue.Tracks[2].Number, 3);

    // 600000 ms is the length of the audio file, and it closes the last piece.
    const TCuePieces pieces = CuePieces(cue, 600000, "/music/live.mp3");
    ASSERT_EQ(pieces.Pieces.size(), 3u) << pieces.Error;
    // The pregap 03:10:00 - 03:12:37 stays with track 1.
    EXPECT_EQ(pieces.Pieces[0].Start, 0);
    // Track 2 starts at 192 * 75 + 37 = 14437 frames, which is 192493.3 ms, rounded to 192493.
    EXPECT_EQ(pieces.Pieces[0].End, 192493);
    EXPECT_EQ(pieces.Pieces[1].Start, 192493);
    EXPECT_EQ(pieces.Pieces[2].Start, 420000);
    EXPECT_EQ(pieces.Pieces[2].End, 600000);
    EXPECT_EQ(pieces.Pieces[0].Artist, "The Band"); // the sheet's performer where the track has none
    EXPECT_EQ(pieces.Pieces[1].Artist, "Guest Singer");
    EXPECT_EQ(pieces.Pieces[2].Title, "");
    for (const TSegment& piece : pieces.Pieces)
        EXPECT_EQ(piece.Album, "Live at Home");
}

TEST(CueSheet, EncodingsAndLineEnds)
{
    const std::string chineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87"; // 中文
    // The same text as the line above in GBK; every case below must convert it to the UTF-8 form.
    const std::string chineseGbk = "\xD6\xD0\xCE\xC4";
    auto sheet = [](const std::string& title, const std::string& eol) {
        return "TITLE \"" + title + "\"" + eol + "FILE \"a b.mp3\" MP3" + eol + "TRACK 01 AUDIO" + eol
            + "TITLE \"" + title + " 1\"" + eol + "INDEX 01 00:00:00" + eol;
    };
    struct TCase {
        std::string Name;
        std::string Bytes;
    };
    // UTF-16 little-endian: the FF FE mark, then each ASCII byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : sheet("x", "\r\n"))
        utf16 += std::string{c, '\0'};
    const TCase cases[] = {
        {"UTF-8, LF", sheet(chineseUtf8, "\n")},
        {"UTF-8, CRLF", sheet(chineseUtf8, "\r\n")},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF" + sheet(chineseUtf8, "\r\n")},
        {"GBK", sheet(chineseGbk, "\r\n")},
        {"UTF-8, CR alone", sheet(chineseUtf8, "\r")},
        {"GBK, CR alone", sheet(chineseGbk, "\r")},
        {"line ends mixed", "TITLE \"" + chineseUtf8 + "\"\rFILE \"a b.mp3\" MP3\r\nTRACK 01 AUDIO\n\r\nTITLE \""
                                + chineseUtf8 + " 1\"\rINDEX 01 00:00:00"},
        {"no newline at the end", sheet(chineseUtf8, "\n").substr(0, sheet(chineseUtf8, "\n").size() - 1)},
    };
    for (const TCase& c : cases) {
        const TCueParse parse = ParseCueSheet(c.Bytes);
        ASSERT_TRUE(parse.Sheet) << c.Name << ": " << parse.Error;
        EXPECT_EQ(parse.Sheet->Title, chineseUtf8) << c.Name;
        EXPECT_EQ(parse.Sheet->Tracks.at(0).Title, chineseUtf8 + " 1") << c.Name;
        // The quoted file name keeps its space.
        EXPECT_EQ(parse.Sheet->Files.at(0), "a b.mp3") << c.Name;
    }
    // One GBK line among UTF-8 ones: each line is read in its own encoding.
    const TCueParse both = ParseCueSheet("TITLE \"" + chineseUtf8 + "\"\r\nFILE \"a b.mp3\" MP3\r\nTRACK 01 AUDIO\r\n"
                                         "TITLE \"" + chineseGbk + "\"\r\nINDEX 01 00:00:00\r\nTRACK 02 AUDIO\r\n"
                                         "TITLE \"caf\xC3\xA9\"\r\nINDEX 01 00:10:00\r\n");
    ASSERT_TRUE(both.Sheet) << both.Error;
    EXPECT_EQ(both.Sheet->Title, chineseUtf8);
    EXPECT_EQ(both.Sheet->Tracks.at(0).Title, chineseUtf8);
    EXPECT_EQ(both.Sheet->Tracks.at(1).Title, "caf\xC3\xA9");
    const TCueParse wide = ParseCueSheet(utf16);
    ASSERT_TRUE(wide.Sheet) << wide.Error;
    EXPECT_EQ(wide.Sheet->Tracks.at(0).Title, "x 1");
}

TEST(CueSheet, ErrorsNameTheirLine)
{
    const std::string head = "FILE \"x.mp3\" MP3\n"; // line 1
    struct TCase {
        std::string Body; // from line 2 on
        int Line;
        std::string Says;
    };
    const TCase cases[] = {
        {"TRACK 01 AUDIO\nINDEX 01 00:00:75\n", 3, "mm:ss:ff"},
        {"TRACK 01 AUDIO\nINDEX 01 0:0\n", 3, "mm:ss:ff"},
        {"TRACK 01 AUDIO\rINDEX 01 0:0\r", 3, "mm:ss:ff"}, // CR alone ends a line
        {"TRACK 01 AUDIO\r\n\rINDEX 01 0:0\n", 4, "mm:ss:ff"},
        {"TRACK 01 AUDIO\nINDEX\n", 3, "INDEX"},
        {"INDEX 01 00:00:00\n", 2, "before any TRACK"},
        {"TRACK xx AUDIO\n", 2, "TRACK"},
        {"TRACK 01 AUDIO\nTITLE \"open\n", 3, "closing quote"},
        {"TRACK 01 AUDIO\nTITLE\n", 3, "TITLE"},
        {"TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:01:00\n", 4, "no INDEX 01"},
        {"TRACK 01 AUDIO\nINDEX 01 00:05:00\nTRACK 02 AUDIO\nINDEX 01 00:05:00\n", 5, "does not come after"},
        {"TRACK 01 AUDIO\nINDEX 01 00:00:00\nINDEX 01 00:00:01\n", 4, "second INDEX 01"},
        {"GARBAGE here\n", 2, "unknown command"},
        {"\n\n", 3, "no TRACK"},
        {"\x89PNG\r\n\x1A\n", 2, "unknown command"},
    };
    for (const TCase& c : cases) {
        const TCueParse parse = ParseCueSheet(head + c.Body);
        EXPECT_FALSE(parse.Sheet) << c.Body;
        EXPECT_EQ(parse.Line, c.Line) << c.Body << " -> " << parse.Error;
        // Every message must begin with "line N: ".
        EXPECT_EQ(parse.Error.rfind("line " + std::to_string(c.Line) + ": ", 0), 0u) << parse.Error;
        EXPECT_NE(parse.Error.find(c.Says), std::string::npos) << parse.Error;
    }
    EXPECT_EQ(ParseCueSheet("").Line, 1);
}

TEST(CueSheet, FaultsQuoteTheSheetEscaped)
{
    struct TCase {
        std::string Sheet;
        std::string Says;
    };
    // The opening bytes of an MP3 file, fed in as a sheet: the first line holds NUL bytes and 300
    // bytes of 0x01.
    std::string mp3 = "ID3\x04";
    mp3 += std::string("\0\0\0\0\x23", 5) + "TSSE" + std::string(300, '\x01') + "\xFF\xFB\x90\x64 \n";
    // Control bytes such as ESC, BEL and NUL show up as \xNN in the error. The message stays under
    // 300 characters even though escaping the 0x01 bytes alone would take 1200.
    const TCase cases[] = {
        {"X\x1b]0;pwned\a\x1b[2J \"a\"\n", "unknown command \"X\\x1b]0;pwned\\x07\\x1b[2J\""},
        {mp3, "unknown command \"ID3\\x04\\x00"},
    };
    for (const TCase& c : cases) {
        const TCueParse parse = ParseCueSheet(c.Sheet);
        ASSERT_FALSE(parse.Sheet);
        EXPECT_NE(parse.Error.find(c.Says), std::string::npos) << parse.Error;
        EXPECT_LT(parse.Error.size(), 300u) << parse.Error;
        for (char ch : parse.Error)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << parse.Error;
    }
}

TEST(CueSheet, TrackNumbersPast99)
{
    // A recording of many hours may hold more tracks than a CD: any number of 1 or more, of
    // up to 9 digits.
    struct TCase {
        std::string Number;
        std::optional<int> Read;
    };
    // Leading zeros are allowed ("0250" reads as 250), but zero, signs, letters and ten digits are
    // refused.
    const TCase cases[] = {
        {"01", 1},       {"99", 99}, {"100", 100}, {"0250", 250}, {"999999999", 999999999},
        {"0", std::nullopt}, {"000", std::nullopt}, {"1000000000", std::nullopt},
        {"-1", std::nullopt}, {"+5", std::nullopt}, {"1a", std::nullopt},
    };
    for (const TCase& c : cases) {
        const TCueParse parse = ParseCueSheet("FILE \"x.mp3\" MP3\nTRACK " + c.Number + " AUDIO\nINDEX 01 00:00:00\n");
        if (c.Read) {
            ASSERT_TRUE(parse.Sheet) << c.Number << ": " << parse.Error;
            EXPECT_EQ(parse.Sheet->Tracks.at(0).Number, *c.Read);
        } else {
            EXPECT_FALSE(parse.Sheet) << c.Number;
            EXPECT_EQ(parse.Error, "line 2: TRACK needs a number of 1 or more") << c.Number;
        }
    }
    // A sheet the program writes for 150 pieces reads back whole.
    std::vector<TSegment> segments(150);
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i] = {static_cast<TMilliseconds>(i) * 60000, static_cast<TMilliseconds>(i + 1) * 60000, "", "", "",
                       static_cast<int>(i) + 1};
    const TCueParse parse = ParseCueSheet(CueSheetText(segments, "long.mp3", "", ""));
    ASSERT_TRUE(parse.Sheet) << parse.Error;
    EXPECT_EQ(parse.Sheet->Tracks.back().Number, 150);
    const TCuePieces pieces = CuePieces(*parse.Sheet, 150 * 60000, "long.mp3");
    ASSERT_EQ(pieces.Pieces.size(), 150u) << pieces.Error;
    EXPECT_EQ(pieces.Pieces.back().Start, 149 * 60000);
}

TEST(CueSheet, BrokenGbkCharacterKeepsQuotesAndLines)
{
    // A GBK sheet with a lead byte cut off from its trail (the last byte of a text cut
    // short): the quote or line end after it still closes the text or the line.
    const std::string chineseGbk = "\xD6\xD0\xCE\xC4";
    struct TCase {
        std::string Name;
        std::string Bytes;
        std::string Title;
    };
    // The lone lead byte comes out as "?", and in the REM case the broken byte at the end of the
    // line does not swallow the TITLE line that follows.
    const TCase cases[] = {
        {"before the closing quote", "TITLE \"" + chineseGbk + "\xD6\"\r\n", "中文?"},
        {"before CRLF", "TITLE " + chineseGbk + "\xD6\r\n", "中文?"},
        {"before LF", "TITLE " + chineseGbk + "\xD6\n", "中文?"},
        {"at a REM's end", "REM " + chineseGbk + "\x81\nTITLE x\n", "x"},
    };
    for (const TCase& c : cases) {
        const TCueParse parse = ParseCueSheet(c.Bytes + "FILE \"a.mp3\" MP3\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
        ASSERT_TRUE(parse.Sheet) << c.Name << ": " << parse.Error;
        EXPECT_EQ(parse.Sheet->Title, c.Title) << c.Name;
        ASSERT_EQ(parse.Sheet->Files.size(), 1u) << c.Name;
        EXPECT_EQ(parse.Sheet->Files[0], "a.mp3") << c.Name;
    }
}

TEST(CueSheet, PiecesMustLieInTheFile)
{
    const std::string sheet = Album + Track(1, "INDEX 01 00:00:00\n") + Track(2, "INDEX 01 01:00:00\n");
    const TCueParse parse = ParseCueSheet(sheet);
    ASSERT_TRUE(parse.Sheet);
    const TCuePieces past = CuePieces(*parse.Sheet, 60000, "live.mp3");
    EXPECT_TRUE(past.Pieces.empty());
    EXPECT_EQ(past.Error.rfind("line 7: ", 0), 0u) << past.Error;
    EXPECT_EQ(CuePieces(*parse.Sheet, 60001, "live.mp3").Pieces.size(), 2u);
    // Track 1 starting late: what lies before it still goes into the first piece.
    const TCueParse late = ParseCueSheet(Album + Track(1, "INDEX 01 00:02:00\n") + Track(2, "INDEX 01 00:04:00\n"));
    ASSERT_TRUE(late.Sheet);
    // Track 1 starts at two seconds, yet its piece begins at 0.
    EXPECT_EQ(CuePieces(*late.Sheet, 9000, "x").Pieces.at(0).Start, 0);
}

TEST(CueSheet, SeveralFilesTakeTheTracksOfTheSource)
{
    // Tracks 3 and 4 belong to sub/Two.MP3. The source /x/two.mp3 matches it though folder and
    // letter case differ, its pieces are numbered from 1, and track 4 starts 20000 ms into that
    // file.
    const std::string sheet = "FILE \"one.mp3\" MP3\n" + Track(1, "INDEX 01 00:00:00\n")
        + Track(2, "INDEX 01 00:10:00\n") + "FILE \"sub/Two.MP3\" MP3\n" + Track(3, "TITLE Third\nINDEX 01 00:00:00\n")
        + Track(4, "TITLE Fourth\nINDEX 01 00:20:00\n");
    const TCueParse parse = ParseCueSheet(sheet);
    ASSERT_TRUE(parse.Sheet) << parse.Error; // times restart with each FILE
    const TCuePieces two = CuePieces(*parse.Sheet, 60000, "/x/two.mp3");
    ASSERT_EQ(two.Pieces.size(), 2u) << two.Error;
    EXPECT_EQ(two.Pieces[0].Title, "Third");
    EXPECT_EQ(two.Pieces[1].Start, 20000);
    EXPECT_EQ(two.Pieces[1].Number, 2);
    // A source that matches no FILE line gives an error.
    EXPECT_FALSE(CuePieces(*parse.Sheet, 60000, "three.mp3").Error.empty());
}

TEST(CueSheet, WrittenSheetReadsBack)
{
    std::vector<TSegment> segments(3);
    // Double quotes in a title come back as single quotes after writing.
    segments[0] = {0, 61000, "First \"one\"", "Band", "", 1};
    segments[1] = {61000, 125040, "Second", "Guest", "", 2};
    segments[2] = {125040, 200000, "", "Band", "", 3};
    const std::string text = CueSheetText(segments, "/music/live set.mp3", "Album 专辑", "Band");
    const TCueParse parse = ParseCueSheet(text);
    ASSERT_TRUE(parse.Sheet) << parse.Error << "\n" << text;
    const TCuePieces pieces = CuePieces(*parse.Sheet, 200000, "live set.mp3");
    ASSERT_EQ(pieces.Pieces.size(), 3u) << pieces.Error;
    EXPECT_EQ(parse.Sheet->Files.at(0), "live set.mp3");
    EXPECT_EQ(pieces.Pieces[0].Title, "First 'one'");
    EXPECT_EQ(pieces.Pieces[1].Artist, "Guest");
    EXPECT_EQ(pieces.Pieces[2].Artist, "Band");
    EXPECT_EQ(pieces.Pieces[1].Start, 61000);
    EXPECT_EQ(pieces.Pieces[2].Start, 125040); // to the nearest 75th of a second: 125.04 s is 9378 frames
    EXPECT_EQ(pieces.Pieces[0].Album, "Album 专辑");
}

TEST(SheetText, Utf8IsKeptAnythingElseIsGbk)
{
    EXPECT_TRUE(IsValidUtf8("plain \xE4\xB8\xAD"));
    EXPECT_FALSE(IsValidUtf8("\xD6\xD0\xCE\xC4"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));          // cut short
    // Text that is not valid UTF-8 as a whole is converted as GBK.
    EXPECT_EQ(SheetTextToUtf8("\xD6\xD0\xCE\xC4"), GbkToUtf8("\xD6\xD0\xCE\xC4"));
    // Line by line once the whole is not UTF-8, each line end kept as it was.
    EXPECT_EQ(SheetTextToUtf8("\xE4\xB8\xAD\r\xD6\xD0\r\n\xE4\xB8\xAD\n"), "\xE4\xB8\xAD\r\xE4\xB8\xAD\r\n\xE4\xB8\xAD\n");
    EXPECT_EQ(SheetTextToUtf8("\xEF\xBB\xBFok"), "ok");
    // An FE FF mark selects UTF-16 big-endian: 4E 2D becomes E4 B8 AD.
    EXPECT_EQ(SheetTextToUtf8(std::string("\xFE\xFF\x4E\x2D", 4)), "\xE4\xB8\xAD");
}

} // namespace

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "CueFile.h"

TEST(CueFile, WrittenWholeReadBackAndNeverOverTheSource)
{
    // A folder named after the process id, removed at the end of the test.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cuefile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string source = (dir / "live.mp3").string();
    // The source only has to exist; its content is compared later to show nothing was written to
    // it.
    std::ofstream(source) << "not read";
    const std::vector<TSegment> segments = {{.Start = 0, .End = 1000, .Title = "一"},
                                            {.Start = 1000, .End = 5000, .Title = "二"}};
    const std::string text = CueSheetText(segments, source, "Album", "Band");
    const std::string sheet = (dir / "live.cue").string();

    EXPECT_TRUE(WriteCueFile(sheet, text, source).Saved());
    const TCueFile back = ReadCueFile(sheet);
    ASSERT_TRUE(back.Sheet) << back.Error;
    ASSERT_EQ(back.Sheet->Tracks.size(), 2u);
    EXPECT_EQ(back.Sheet->Tracks[1].Title, "二");

    // Refusals write nothing: the source, however spelled, and a missing folder.
    const std::string before = std::string(std::istreambuf_iterator<char>(std::ifstream(source).rdbuf()), {});
    // The source path spelled with a "." part is still recognised and refused.
    EXPECT_EQ(WriteCueFile((dir / "." / "live.mp3").string(), text, source).Refusal, TSaveRefusal::OutputIsSource);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(source).rdbuf()), {}), before);
    // A sheet in a folder that does not exist is not saved.
    EXPECT_FALSE(WriteCueFile((dir / "no folder" / "x.cue").string(), text, source).Saved());

    // Reading: a missing file and a bad line name themselves.
    EXPECT_NE(ReadCueFile((dir / "none.cue").string()).Error.find("none.cue"), std::string::npos);
    std::ofstream((dir / "bad.cue").string()) << "TRACK 01 AUDIO\nINDEX 01 aa:00:00\n";
    const TCueFile bad = ReadCueFile((dir / "bad.cue").string());
    EXPECT_FALSE(bad.Sheet);
    EXPECT_NE(bad.Error.find("line 2"), std::string::npos) << bad.Error;
    std::filesystem::remove_all(dir);
}
