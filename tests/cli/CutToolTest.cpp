/*
 * Runs the command-line tool and checks its exit code, its JSON on standard output, its standard
 * error and the bytes it writes. Cuts are made from fixture files into a scratch folder and
 * checked for their size against the reported "bytes" and for the ID3v1 and ID3v2 tags they carry.
 * Several tests run info on the output to confirm that it reads back valid and with the same
 * duration. Refusals must exit 1 with a prefixed message and leave the source and the folder as
 * they were; usage errors exit 2 with two lines.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QJsonObject>

#include <cstring>
#include <filesystem>
#include <set>

#include "ToolRun.h"

namespace {

const char* const TaggedFixture = "cbr128_stereo_44k_tag.mp3";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The last 128 bytes are where an ID3v1 tag sits; a shorter input gives an empty string, so the
// comparisons fail instead of reading out of range.
std::string Tail128(const std::string& bytes)
{
    return bytes.size() >= 128 ? bytes.substr(bytes.size() - 128) : std::string();
}

// Cuts the first second of the tagged fixture with extra arguments; checks the common part.
std::string CutFirstSecond(const TScratchFolder& dir, const QStringList& extra, std::int64_t& bytes)
{
    std::string out = dir.Path("out.mp3");
    TToolRun run = RunTool(QStringList{"cut", Q(Fixture(TaggedFixture)), "--start", "0", "--end",
                                       "000:00:01.000", "--output", Q(out)}
                           + extra);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    QJsonObject o = run.Json();
    EXPECT_EQ(o["output"].toString().toStdString(), out);
    // "bytes" counts what the cut wrote before any ID3v1 tag; callers compare it with the file
    // size to see whether 128 tag bytes were added.
    bytes = o["bytes"].toInteger();
    EXPECT_EQ(o["durationMs"].toInteger(), 1000); // exact: the samples of that second
    std::string written = ReadBytes(out);
    EXPECT_EQ(static_cast<unsigned char>(written.at(0)), 0xFF);
    // In an MPEG-1 stereo frame the "Info" marker follows the 4 header bytes and 32 bytes of side
    // information, hence offset 36.
    EXPECT_EQ(written.substr(36, 4), "Info"); // a fresh header frame for the cut
    return written;
}

} // namespace

TEST(CutTool, KeepsTheSourceTagByDefault)
{
    TScratchFolder dir;
    std::int64_t bytes = 0;
    std::string written = CutFirstSecond(dir, {}, bytes);
    // By default the source's ID3v1 tag is appended unchanged: the file is 128 bytes longer than
    // reported, and its last 128 bytes equal the source's.
    EXPECT_EQ(static_cast<std::int64_t>(written.size()), bytes + 128);
    EXPECT_EQ(Tail128(written), Tail128(ReadBytes(Fixture(TaggedFixture))));
}

TEST(CutTool, NoTagWritesOnlyFrames)
{
    TScratchFolder dir;
    std::int64_t bytes = 0;
    std::string written = CutFirstSecond(dir, {"--no-tag"}, bytes);
    EXPECT_EQ(static_cast<std::int64_t>(written.size()), bytes);
    EXPECT_NE(Tail128(written).substr(0, 3), "TAG");
}

TEST(CutTool, FieldsAreStoredAsGbk)
{
    TScratchFolder dir;
    std::int64_t bytes = 0;
    std::string written = CutFirstSecond(
        dir, {"--title", "中文标题", "--genre", "ROCK", "--track", "3", "--year", "19999", "--no-id3v2"}, bytes);
    std::string tag = Tail128(written);
    ASSERT_EQ(static_cast<std::int64_t>(written.size()), bytes + 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(tag.substr(3, 9), std::string("\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2\0", 9));
    EXPECT_EQ(tag.substr(33, 12), "Tessary Test"); // unedited fields come from the source
    EXPECT_EQ(tag.substr(93, 4), "1999");
    EXPECT_EQ(tag.substr(97, 9), "a comment");
    EXPECT_EQ(tag[125], '\0');
    EXPECT_EQ(tag[126], '\x03');
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 17);
}

TEST(CutTool, FieldsOnAnUntaggedSourceStartEmpty)
{
    TScratchFolder dir;
    std::string out = dir.Path("out.mp3");
    TToolRun run = RunTool({"cut", Q(Fixture("cbr128_stereo_44k_notag.mp3")), "--end", "500",
                            "-o", Q(out), "--artist", "Someone"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::string tag = Tail128(ReadBytes(out));
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(tag.substr(3, 30), std::string(30, '\0'));
    EXPECT_EQ(tag.substr(33, 8), std::string("Someone\0", 8));
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 255); // no genre chosen
}

TEST(CutTool, CarriesTheSourcesID3v2Tag)
{
    // Each case pairs extra arguments with the ID3v2 title expected in the output (nullptr when
    // none is written), whether an ID3v1 tag is written, and the line that standard error must
    // start with.
    struct TCase {
        QStringList Extra;
        const char* Title; // nullptr: no ID3v2 tag
        bool ID3v1;
        const char* Note; // what stderr says of the ID3v1 tag
    };
    const TCase cases[] = {
        {{}, "VBR Mono", false, ""},
        {{"--no-id3v2"}, nullptr, false, ""},
        {{"--title", "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少", "--no-tag"}, "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少", false, ""},
        {{"--title", "Ünïcødé Äß", "--artist", "fits"}, "Ünïcødé Äß", true,
         "tessary-cut: note: the ID3v1 tag holds title shortened"},
        {{"--title", "Ünïcødé Äß", "--track", "3/12", "--no-id3v2"}, nullptr, true,
         "tessary-cut: note: the ID3v1 tag holds title, track shortened"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Extra.join(' ').toStdString());
        TScratchFolder dir;
        std::string out = dir.Path("out.mp3");
        TToolRun run = RunTool(QStringList{"cut", Q(Fixture("vbr_mono_22k_id3v2.mp3")), "--end", "1000", "-o", Q(out)}
                               + c.Extra);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err.substr(0, std::strlen(c.Note)), c.Note);
        // The remark that the ID3v2 tag keeps the full text is expected only when a note was
        // printed and an ID3v2 tag is written.
        EXPECT_EQ(run.Err.find("ID3v2 tag keeps") != std::string::npos, *c.Note && c.Title) << run.Err;
        const std::string written = ReadBytes(out);
        EXPECT_EQ(written.substr(0, 3) == "ID3", c.Title != nullptr);
        EXPECT_EQ(Tail128(written).substr(0, 3) == "TAG", c.ID3v1);
        // The output is read back through info to confirm that it parses as valid and holds the
        // expected ID3v2 title and version.
        TToolRun info = RunTool({"info", Q(out)});
        ASSERT_EQ(info.Exit, 0) << info.Err;
        QJsonObject o = info.Json();
        EXPECT_TRUE(o["valid"].toBool());
        if (c.Title) {
            EXPECT_EQ(o["id3v2"].toObject()["title"].toString(), QString::fromUtf8(c.Title));
            EXPECT_EQ(o["id3v2"].toObject()["version"].toString(), "2.3");
        } else {
            EXPECT_TRUE(o["id3v2"].isNull());
        }
    }
}

TEST(CutTool, WholeFileByDefaultTimes)
{
    TScratchFolder dir;
    std::string out = dir.Path("whole.mp3");
    TToolRun run = RunTool({"cut", Q(Fixture(TaggedFixture)), "-o", Q(out), "--no-tag"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The whole timeline: a fresh Info frame (of the source's size) and every audio frame,
    // without the tag.
    EXPECT_EQ(run.Json()["durationMs"].toInteger(), 3000);
    // The whole file less its 128-byte ID3v1 tag: the fresh Info frame has the same 417-byte size
    // as the source's, so the byte count matches.
    EXPECT_EQ(run.Json()["bytes"].toInteger(), 49028 - 128);

    // An end beyond the file is clipped to it; the cut is the same.
    std::string given = dir.Path("given.mp3");
    // 3030 ms reaches past the 3000 ms the file holds; the end is clipped, and the output is byte
    // for byte the default cut.
    TToolRun withEnd = RunTool({"cut", Q(Fixture(TaggedFixture)), "--end", "3030", "-o", Q(given),
                                "--no-tag"});
    ASSERT_EQ(withEnd.Exit, 0) << withEnd.Err;
    EXPECT_EQ(withEnd.Json()["durationMs"].toInteger(), 3000);
    EXPECT_EQ(ReadBytes(given), ReadBytes(out));

    // Plain: every audio frame as it stands, without the "Info" frame: 116 frames.
    std::string plain = dir.Path("plain.mp3");
    TToolRun plainRun = RunTool({"cut", Q(Fixture(TaggedFixture)), "-o", Q(plain), "--no-tag", "--plain"});
    ASSERT_EQ(plainRun.Exit, 0) << plainRun.Err;
    // Plain keeps all 116 frames of 1152 samples: 133632 samples / 44100 Hz = 3030.2 ms, reported
    // as 3031.
    EXPECT_EQ(plainRun.Json()["durationMs"].toInteger(), 3031); // 3030.2 ms, rounded up as info does
    // The source from offset 417, just after its Info frame, up to its tag: 49028 - 128 - 417
    // bytes.
    EXPECT_EQ(plainRun.Json()["bytes"].toInteger(), 49028 - 128 - 417);
    const std::string source = ReadBytes(Fixture(TaggedFixture));
    EXPECT_EQ(ReadBytes(plain), source.substr(417, 49028 - 128 - 417));
}

TEST(CutTool, PrintsTheLengthInfoGivesTheFileItWrote)
{
    // At 11.025 kHz 700-856 ms hold 1720 samples, 156.01 ms: info rounds up to 157, and
    // so does cut, exact or plain; at 44.1 kHz 333-1500 ms hold 51465, 1167.01 ms.
    TScratchFolder dir;
    struct TCase {
        const char* File;
        const char* Start;
        const char* End;
        bool Plain;
        std::int64_t Want;
    };
    // A Want of -1 checks only that cut and info agree on the output's duration.
    const TCase cases[] = {
        {"lr_v9_mono_11k.mp3", "700", "856", false, 157},
        {"lr_v9_mono_11k.mp3", "250", "1000", false, 751},
        {"lr_cbr8_mono_8k.mp3", "123", "1001", false, 878},
        {"ex_v5_stereo_44k.mp3", "0:00.333", "0:01.500", false, 1168},
        {"ex_v5_stereo_44k.mp3", "333", "1500", true, -1},
        {"lr_cbr24_mono_22k.mp3", "100", "1400", true, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + c.Start + "-" + c.End + (c.Plain ? " plain" : ""));
        const std::string out = dir.Path("length.mp3");
        // Each case starts with no output left over from the case before.
        std::filesystem::remove(out);
        QStringList args{"cut", Q(Fixture(c.File)), "--start", c.Start, "--end", c.End, "-o", Q(out)};
        if (c.Plain)
            args << "--plain";
        const TToolRun cut = RunTool(args);
        ASSERT_EQ(cut.Exit, 0) << cut.Err;
        const TToolRun info = RunTool({"info", Q(out)});
        ASSERT_EQ(info.Exit, 0) << info.Err;
        EXPECT_EQ(cut.Json()["durationMs"].toInteger(), info.Json()["durationMs"].toInteger());
        if (c.Want >= 0) {
            EXPECT_EQ(cut.Json()["durationMs"].toInteger(), c.Want);
        }
    }
}

TEST(CutTool, RangePastTheEndWarnsButSucceeds)
{
    TScratchFolder dir;
    std::string out = dir.Path("late.mp3");
    // A start of one minute lies past the 3-second file: no audio is written, a warning is
    // printed, yet the exit is 0 and the file holds only the source's tag.
    TToolRun run = RunTool({"cut", Q(Fixture(TaggedFixture)), "--start", "1:00", "-o", Q(out)});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Json()["bytes"].toInteger(), 0);
    EXPECT_NE(run.Err.find("warning: no audio frame"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(out).size(), 128u); // the source's tag alone
}

TEST(CutTool, NeverWritesOverTheSource)
{
    TScratchFolder dir;
    std::string source = dir.Path("song.mp3");
    std::string original = ReadBytes(Fixture(TaggedFixture));
    WriteBytes(source, original);
    std::filesystem::create_symlink(source, dir.Path("link.mp3"));
    std::filesystem::create_hard_link(source, dir.Path("hard.mp3"));
    std::filesystem::create_directory(dir.Path("sub"));
    // Four names that reach the source: the path itself, a symbolic link, a hard link and a path
    // through "..". Each one must be refused with exit 1 and leave the source unchanged.
    const std::string spellings[] = {source, dir.Path("link.mp3"), dir.Path("hard.mp3"),
                                     dir.Path("sub/../song.mp3")};
    for (const std::string& output : spellings) {
        TToolRun run = RunTool({"cut", Q(source), "--start", "0", "--end", "1000", "-o", Q(output)});
        EXPECT_EQ(run.Exit, 1) << output;
        EXPECT_NE(run.Err.find("source"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(ReadBytes(source), original) << output;
    }
    // The link is still a link, so the refused save did not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.mp3")));
}

TEST(CutTool, RefusedOrFailedSavesExitOne)
{
    TScratchFolder dir;
    WriteBytes(dir.Path("existing.mp3"), "keep me");
    // FIFOs serve as a source that is not a regular file ("pipe.mp3") and as an output that is not
    // one ("pipe").
    ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.Path("pipe.mp3").c_str(), 0600), 0);
    // The "Info" frame an encoder writes first, alone: a valid stream without audio.
    const std::string first = ReadBytes(Fixture("cbr128_stereo_44k_notag.mp3"));
    // Keeps only the first frame: 417 bytes, plus one byte when the padding bit (bit 1 of the
    // third header byte) is set.
    WriteBytes(dir.Path("header-only.mp3"), first.substr(0, 417 + ((static_cast<unsigned char>(first[2]) >> 1) & 1)));
    struct TCase {
        std::string Source, Output, Says;
    };
    // dir.Path("") names the scratch folder itself; the expected text is "Not a regular file" for
    // a source and "not a regular file" for an output.
    const TCase cases[] = {
        {Fixture("wav_renamed.mp3"), dir.Path("a.mp3"), "not a valid MP3"},
        {dir.Path("header-only.mp3"), dir.Path("a.mp3"), "holds no audio"},
        {dir.Path("pipe.mp3"), dir.Path("a.mp3"), "Not a regular file"},
        {"/dev/null", dir.Path("a.mp3"), "Not a regular file"},
        {dir.Path("missing.mp3"), dir.Path("b.mp3"), "missing.mp3"},
        {Fixture(TaggedFixture), dir.Path("no/such/folder/c.mp3"), "cannot create"},
        {Fixture(TaggedFixture), dir.Path(""), "names a folder"},
        {Fixture(TaggedFixture), dir.Path("pipe"), "not a regular file"},
    };
    for (const TCase& c : cases) {
        TToolRun run = RunTool({"cut", Q(c.Source), "--end", "1000", "-o", Q(c.Output)});
        EXPECT_EQ(run.Exit, 1) << c.Source << " -> " << c.Output;
        // rfind with position 0 equals 0 only when the message starts with the tool's prefix.
        EXPECT_EQ(run.Err.rfind("tessary-cut: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        // Neither output name may exist after any refusal, not even as an empty file.
        EXPECT_FALSE(std::filesystem::exists(dir.Path("a.mp3")));
        EXPECT_FALSE(std::filesystem::exists(dir.Path("b.mp3")));
    }
    // Without --end too: the header-only file's length is 0, and still nothing is written.
    TToolRun run = RunTool({"cut", Q(dir.Path("header-only.mp3")), "-o", Q(dir.Path("a.mp3"))});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "tessary-cut: \"" + dir.Path("header-only.mp3")
                           + "\" holds no audio: its only frame is an encoder's header frame\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a.mp3")));
    EXPECT_EQ(ReadBytes(dir.Path("existing.mp3")), "keep me");
    // No temporary file of a refused save is left either.
    std::set<std::string> left;
    // Only the files the test made itself may remain; any temporary file left by a refused save
    // would show up here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"existing.mp3", "header-only.mp3", "pipe", "pipe.mp3"}));
}

TEST(CutTool, BadArgumentsExitTwoWithOneLine)
{
    TScratchFolder dir;
    QString in = Q(Fixture(TaggedFixture));
    QString out = Q(dir.Path("out.mp3"));
    // Each list is a usage error: no output, a time that is not a time, 75 seconds in a minute, a
    // negative start, an end before the start, an unknown genre, a title with no tag to hold it,
    // an unknown option, an unknown command, and no arguments at all.
    const QStringList cases[] = {
        {"cut", in, "--start", "0", "--end", "1000"},
        {"cut", in, "--start", "one minute", "--end", "1000", "-o", out},
        {"cut", in, "--start", "1:75", "-o", out},
        {"cut", in, "--start", "-100", "-o", out},
        {"cut", in, "--start", "2000", "--end", "1000", "-o", out},
        {"cut", in, "-o", out, "--genre", "Polka Metal"},
        {"cut", in, "-o", out, "--no-tag", "--no-id3v2", "--title", "x"},
        {"cut", in, "-o", out, "--frobnicate"},
        {"chop", in},
        {},
    };
    for (const QStringList& args : cases) {
        TToolRun run = RunTool(args);
        EXPECT_EQ(run.Exit, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.Err.rfind("tessary-cut: ", 0), 0u) << run.Err;
        // One line says what is wrong, the next where to look; not the whole usage.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2) << run.Err;
        EXPECT_NE(run.Err.find("\nsee tessary-cut --help\n"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("Usage:"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.mp3")));
    }
}
