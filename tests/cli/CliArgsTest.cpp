/*
 * Checks the command-line parser on its own. A table of argument lists is run through
 * ParseCliArgs, and each list counts as accepted exactly when the returned Error is empty. Further
 * tests check the values parsed for cut and split: times given as clock text or as milliseconds,
 * tag fields, genre names and the split settings. ParseGenreArg is tested apart, with an empty
 * optional for refused text.
 */
#include <gtest/gtest.h>

#include "CliArgs.h"

namespace {

// Args leaves out the program name; Ok says whether the parser must accept the list.
struct TArgsCase {
    std::vector<std::string> Args;
    bool Ok;
};

} // namespace

TEST(CliArgs, AcceptsAndRefuses)
{
    // The table covers options in both "--opt value" and "--opt=value" form, "--" ending the
    // options so a dash-led name is a file, switches that refuse a value, options that belong to
    // another command, and tag fields left with no tag to hold them. A split needs a file, an
    // output folder and exactly one of --at, --every, --cue or --silence; --threshold is taken
    // only with --silence, and 6 is refused where -60 passes.
    const TArgsCase cases[] = {
        {{"info", "a.mp3"}, true},
        {{"--version"}, true},
        {{"--help"}, true},
        {{"cut", "--help"}, true},
        {{"cut", "a.mp3", "--start", "1:00", "--end", "2:00", "--output", "b.mp3"}, true},
        {{"cut", "--start=0", "--end=1000", "-o", "b.mp3", "a.mp3", "--no-tag"}, true},
        {{"cut", "a.mp3", "-o", "b.mp3", "--title", "", "--genre", "rock", "--track", "x"}, true},
        {{"cut", "a.mp3", "-o", "b.mp3", "--no-id3v2", "--no-tag"}, true},
        {{"cut", "a.mp3", "-o", "b.mp3", "--plain"}, true},
        {{"cut", "a.mp3", "-o", "b.mp3", "--no-tag", "--title", "x"}, true}, // the ID3v2 tag takes it
        {{"cut", "-o", "b.mp3", "--", "-odd name.mp3"}, true},
        {{"play", "a.mp3", "--start", "500"}, true},
        {{}, false},
        {{"frobnicate", "a.mp3"}, false},
        {{"info"}, false},
        {{"info", "a.mp3", "b.mp3"}, false},
        {{"info", "a.mp3", "--start", "0"}, false},
        {{"cut", "a.mp3", "--start", "0", "--end", "1000"}, false},        // no output
        {{"cut", "a.mp3", "-o", "b.mp3", "--start"}, false},               // value missing
        {{"cut", "a.mp3", "-o", "b.mp3", "--start", "soon"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--start", "2000", "--end", "1000"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--genre", "Polka Metal"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--genre", "148"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--no-tag", "--no-id3v2", "--title", "x"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--no-tag=yes"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--no-id3v2=yes"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--plain=yes"}, false},
        {{"play", "a.mp3", "--plain"}, false},
        {{"info", "a.mp3", "--no-id3v2"}, false},
        {{"cut", "a.mp3", "-o", ""}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--colour", "red"}, false},
        {{"play", "a.mp3", "--output", "b.mp3"}, false},
        {{"split", "a.mp3", "b.mp3", "--output-dir", "d", "--at", "1000,2:00"}, true},
        {{"split", "a.mp3", "--output-dir=d", "--every", "10:00", "--name", "{n} {title}"}, true},
        {{"split", "a.mp3", "--output-dir", "d", "--cue", "a.cue", "--overwrite", "--plain", "--title", "x"}, true},
        {{"split", "a.mp3", "--output-dir", "d", "--silence", "--threshold", "-60", "--min-silence", "0:01.5"}, true},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000", "--every", "500"}, false}, // two ways
        {{"split", "a.mp3", "--output-dir", "d", "--silence", "--cue", "a.cue"}, false},
        {{"split", "a.mp3", "--output-dir", "d"}, false},                         // no way
        {{"split", "a.mp3", "--at", "1000"}, false},                              // no folder
        {{"split", "--output-dir", "d", "--at", "1000"}, false},                  // no file
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000,,2000"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "soon"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--every", "0"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000", "--threshold", "-40"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--silence", "--threshold", "6"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--silence", "--threshold", "loud"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000", "--name", "{number}"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000", "--start", "0"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--at", "1000", "-o", "x.mp3"}, false},
        {{"split", "a.mp3", "--output-dir", "d", "--silence=yes"}, false},
        {{"cut", "a.mp3", "-o", "b.mp3", "--at", "1000"}, false},
    };
    for (const auto& c : cases) {
        // The parser takes the list without the program name, just as the table holds it.
        TParsedArgs parsed = ParseCliArgs(c.Args);
        std::string joined;
        for (const auto& a : c.Args)
            joined += a + " ";
        EXPECT_EQ(parsed.Error.empty(), c.Ok) << joined << "-> " << parsed.Error;
    }
}

TEST(CliArgs, KeepsValues)
{
    // "000:01:01.500" is 1 minute plus 1.5 seconds, 61500 ms; "--end=90000" is plain milliseconds;
    // the genre "other" comes back in the list's spelling "Other"; the track "$0A" is kept as the
    // text given.
    TParsedArgs parsed = ParseCliArgs({"cut", "in.mp3", "--start", "000:01:01.500", "--end=90000",
                                       "--output", "out.mp3", "--title", "T", "--track", "$0A",
                                       "--genre", "other"});
    ASSERT_EQ(parsed.Error, "");
    const TCliArgs& a = parsed.Args;
    EXPECT_EQ(a.Command, TCliCommand::Cut);
    EXPECT_EQ(a.File, "in.mp3");
    EXPECT_EQ(a.Start, 61500);
    EXPECT_EQ(a.End, 90000);
    EXPECT_EQ(a.Output, "out.mp3");
    EXPECT_EQ(a.Tag.Title, "T");
    EXPECT_EQ(a.Tag.Track, "$0A");
    EXPECT_EQ(a.Tag.Genre, "Other");
    // A field not given on the command line stays an empty optional, not an empty string.
    EXPECT_FALSE(a.Tag.Artist.has_value());
}

TEST(CliArgs, KeepsSplitValues)
{
    // The first file goes to File and every later one to MoreFiles; "0:02" as a minimum silence
    // becomes 2000 ms.
    TParsedArgs parsed = ParseCliArgs({"split", "a.mp3", "b.mp3", "--output-dir", "out", "--silence",
                                       "--threshold", "-42.5", "--min-silence", "0:02", "--name", "{n}"});
    ASSERT_EQ(parsed.Error, "");
    const TCliArgs& a = parsed.Args;
    EXPECT_EQ(a.Command, TCliCommand::Split);
    EXPECT_EQ(a.File, "a.mp3");
    EXPECT_EQ(a.MoreFiles, std::vector<std::string>{"b.mp3"});
    EXPECT_EQ(a.Split.By, TSplitBy::Silence);
    EXPECT_EQ(a.Split.Silence.ThresholdDb, -42.5);
    EXPECT_EQ(a.Split.Silence.MinLengthMs, 2000);
    EXPECT_EQ(a.Split.NameTemplate, "{n}");
    EXPECT_EQ(a.Split.OutputDir, "out");

    // --at mixes formats and keeps their order: "1:00" is 60000, "61500" is taken as it is, and
    // "000:01:02.000" is 62000.
    parsed = ParseCliArgs({"split", "a.mp3", "--output-dir", "o", "--at", "1:00,61500,000:01:02.000"});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Args.Split.At, (std::vector<TMilliseconds>{60000, 61500, 62000}));
    EXPECT_EQ(parsed.Args.Split.NameTemplate, ""); // the plan of pieces decides
    // Without --silence the silence settings keep their defaults: -50 dB and 1000 ms.
    EXPECT_EQ(parsed.Args.Split.Silence.ThresholdDb, -50.0);
    EXPECT_EQ(parsed.Args.Split.Silence.MinLengthMs, 1000);
}

TEST(CliArgs, ReadsGenres)
{
    // The list's spelling; empty for none; "?" stands for refused.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Blues"},   {"147", "Synthpop"}, {"255", ""},    {"", ""},
        {"Rock", "Rock"}, {"rOCK", "Rock"},    {"r&b", "R&B"}, {"synthpop", "Synthpop"},
        {"148", "?"},     {"256", "?"},        {"-1", "?"},    {"Rock ", "?"},
        {"0017", "?"},    {"Classic", "?"},
    };
    for (const auto& [text, name] : cases) {
        // value_or("?") turns a refused text (an empty optional) into "?", while "255" and "" give
        // an empty name, meaning no genre. Names match whatever their case, but leading zeros and
        // a trailing space are refused.
        auto genre = ParseGenreArg(text);
        EXPECT_EQ(genre.value_or("?"), name) << '"' << text << '"';
    }
}
