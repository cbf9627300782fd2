// The split command end to end: the decoder judges that the pieces, played one after
// another, give back the source; refusals write nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "GaplessDecode.h"
#include "ScratchDir.h"
#include "ToolRun.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The pieces a run printed, checked to cover the file in order without gap or overlap.
std::vector<std::string> Pieces(const TToolRun& run)
{
    std::vector<std::string> outputs;
    const QJsonArray pieces = run.Json()["pieces"].toArray();
    std::int64_t end = 0;
    for (const auto& value : pieces) {
        const QJsonObject piece = value.toObject();
        EXPECT_EQ(piece["startMs"].toInteger(), end) << run.Out;
        end = piece["endMs"].toInteger();
        outputs.push_back(piece["output"].toString().toStdString());
    }
    return outputs;
}

// The pieces decoded gaplessly and joined give the source's samples: the same count, each
// within 1 LSB.
void ExpectJoinedSamples(const std::string& source, const std::vector<std::string>& pieces)
{
    const TGaplessDecode whole = DecodeGapless(source);
    ASSERT_TRUE(whole.Opened) << source;
    std::vector<std::int16_t> joined;
    for (const std::string& piece : pieces) {
        const TGaplessDecode part = DecodeGapless(piece);
        ASSERT_TRUE(part.Opened) << piece;
        EXPECT_EQ(part.Channels, whole.Channels);
        joined.insert(joined.end(), part.Samples.begin(), part.Samples.end());
    }
    ASSERT_EQ(joined.size(), whole.Samples.size()) << source;
    int worst = 0;
    for (std::size_t i = 0; i < joined.size(); ++i)
        worst = std::max(worst, std::abs(joined[i] - whole.Samples[i]));
    EXPECT_LE(worst, 1) << source;
}

TEST(SplitTool, ExactPiecesJoinedGiveBackTheSourceSamples)
{
    const char* const fixtures[] = {"cbr128_stereo_44k_tag.mp3", "ex_v5_stereo_44k.mp3", "ex_v9_mono_48k.mp3",
                                    "ex_cbr64_stereo_24k.mp3", "ex_ffmpeg_vbr_22k.mp3", "vbr_mono_22k_id3v2.mp3"};
    const QStringList ways[] = {
        {"--at", "1,500,501,1234"},
        {"--every", "333"},
        {"--every", "1:00"}, // one piece: the whole file
    };
    for (const char* fixture : fixtures)
        for (const QStringList& way : ways) {
            TScratchFolder dir;
            const TToolRun run = RunTool(QStringList{"split", Q(Fixture(fixture)), "--output-dir", Q(dir.Path(""))} + way);
            ASSERT_EQ(run.Exit, 0) << fixture << ": " << run.Err;
            const std::vector<std::string> pieces = Pieces(run);
            EXPECT_EQ(pieces.size(), FolderEntries(dir.Path("")).size());
            SCOPED_TRACE(std::string(fixture) + " " + way.join(' ').toStdString());
            ExpectJoinedSamples(Fixture(fixture), pieces);
        }
}

TEST(SplitTool, NamesByTemplateAndTagsOfTheSource)
{
    TScratchFolder dir;
    const TToolRun run = RunTool({"split", Q(Fixture("cbr128_stereo_44k_tag.mp3")), "--output-dir", Q(dir.Path("")),
                                  "--at", "1000", "--name", "{n}. {artist}/{title} {start}", "--year", "1999"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(FolderEntries(dir.Path("")),
              (std::vector<std::string>{"01. Tessary Test_Tone Title 000_00_00.000.mp3",
                                        "02. Tessary Test_Tone Title 000_00_01.000.mp3"}));
    for (const std::string& piece : Pieces(run)) {
        const QJsonObject tag = RunTool({"info", Q(piece)}).Json()["tag"].toObject();
        EXPECT_EQ(tag["title"].toString(), "Tone Title");
        EXPECT_EQ(tag["year"].toString(), "1999"); // the tag options apply to every piece
        EXPECT_EQ(tag["track"].toInt(), 7);
    }
}

// A sheet in GBK with CRLF lines, an INDEX 00 pregap and a track without PERFORMER.
TEST(SplitTool, CueSheetGivesTracksTheirTitlesAndNumbers)
{
    TScratchFolder dir;
    const std::string song = "\xB8\xE8"; // 歌 in GBK
    const std::string sheet = "PERFORMER \"Band\"\r\nTITLE \"Album " + song + "\"\r\nFILE \"gaps_22k.mp3\" MP3\r\n"
        "  TRACK 01 AUDIO\r\n    TITLE \"One " + song + "\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    PERFORMER \"Guest\"\r\n    INDEX 00 00:01:50\r\n"
        "    INDEX 01 00:02:18\r\n"
        "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    INDEX 01 00:04:19\r\n";
    WriteBytes(dir.Path("album.cue"), sheet);
    const std::string out = dir.Path("out");
    std::filesystem::create_directory(out);
    const TToolRun run = RunTool({"split", Q(Fixture("gaps_22k.mp3")), "--output-dir", Q(out), "--cue",
                                  Q(dir.Path("album.cue")), "--name", "{n} {title}"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<std::string> pieces = Pieces(run);
    ASSERT_EQ(pieces.size(), 3u);
    const QJsonArray json = run.Json()["pieces"].toArray();
    EXPECT_EQ(json[1].toObject()["startMs"].toInteger(), 2240); // 2 s + 18/75 s
    EXPECT_EQ(json[2].toObject()["startMs"].toInteger(), 4253);
    EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"01 One 歌.mp3", "02 Two.mp3", "03 Three.mp3"}));
    const char* const titles[] = {"One 歌", "Two", "Three"};
    const char* const artists[] = {"Band", "Guest", "Band"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject info = RunTool({"info", Q(pieces[static_cast<std::size_t>(i)])}).Json();
        const QJsonObject id3v2 = info["id3v2"].toObject();
        EXPECT_EQ(id3v2["title"].toString(), QString::fromUtf8(titles[i]));
        EXPECT_EQ(id3v2["artist"].toString(), QString::fromUtf8(artists[i]));
        EXPECT_EQ(id3v2["album"].toString(), QString::fromUtf8("Album 歌"));
        EXPECT_EQ(id3v2["track"].toString(), QString("%1/3").arg(i + 1));
        EXPECT_EQ(info["tag"].toObject()["track"].toInt(), i + 1);
    }
    ExpectJoinedSamples(Fixture("gaps_22k.mp3"), pieces);
}

TEST(SplitTool, SilencesSplitInTheirMiddles)
{
    TScratchFolder dir;
    const TToolRun run = RunTool({"split", Q(Fixture("gaps_22k.mp3")), "--output-dir", Q(dir.Path("")),
                                  "--silence", "--min-silence", "400", "--threshold", "-50"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const QJsonArray json = run.Json()["pieces"].toArray();
    ASSERT_EQ(json.size(), 3);
    EXPECT_NEAR(json[1].toObject()["startMs"].toDouble(), 2250, 30); // gap 1.5-3.0 s
    EXPECT_NEAR(json[2].toObject()["startMs"].toDouble(), 4250, 30); // gap 4.0-4.5 s
    EXPECT_EQ(json[2].toObject()["endMs"].toInteger(), 6000);
    ExpectJoinedSamples(Fixture("gaps_22k.mp3"), Pieces(run));
}

// Layer 2 is cut plainly: every frame goes to the piece whose range holds its start time,
// so the pieces' bytes joined are the source's frames, each once (frames of 24 ms: 2999
// leaves the last piece without a frame). Each piece decodes on its own, its filters
// starting from silence, so only the sample count is the source's.
TEST(SplitTool, PlainPiecesTakeEveryFrameOnce)
{
    const std::string source = ReadBytes(Fixture("layer2_mono_48k.mp2"));
    for (const char* points : {"1010,2010", "12,25", "24,48,2999", "1000,2000"}) {
        TScratchFolder dir;
        const TToolRun run = RunTool({"split", Q(Fixture("layer2_mono_48k.mp2")), "--output-dir", Q(dir.Path("")),
                                      "--at", points, "--no-tag", "--no-id3v2"});
        ASSERT_EQ(run.Exit, 0) << run.Err;
        std::string joined;
        for (const std::string& piece : Pieces(run))
            joined += ReadBytes(piece);
        EXPECT_EQ(joined, source) << points;
    }
    TScratchFolder dir;
    const TToolRun run = RunTool({"split", Q(Fixture("layer2_mono_48k.mp2")), "--output-dir", Q(dir.Path("")),
                                  "--at", "1010,2010"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::int64_t samples = 0;
    for (const std::string& piece : Pieces(run))
        samples += DecodeGapless(piece).Frames();
    EXPECT_EQ(samples, DecodeGapless(Fixture("layer2_mono_48k.mp2")).Frames());
    EXPECT_EQ(samples, 125 * 1152);
}

TEST(SplitTool, SeveralFilesGiveOneList)
{
    TScratchFolder dir;
    const TToolRun run = RunTool({"split", Q(Fixture("gaps_22k.mp3")), Q(Fixture("ex_v5_stereo_44k.mp3")),
                                  "--output-dir", Q(dir.Path("")), "--every", "1500"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(FolderEntries(dir.Path("")),
              (std::vector<std::string>{"ex_v5_stereo_44k_01.mp3", "ex_v5_stereo_44k_02.mp3", "gaps_22k_01.mp3",
                                        "gaps_22k_02.mp3", "gaps_22k_03.mp3", "gaps_22k_04.mp3"}));
    EXPECT_EQ(run.Json()["pieces"].toArray().size(), 6);
}

// Each refusal comes before anything is written: the folder stays as it was.
TEST(SplitTool, RefusalsWriteNothing)
{
    TScratchFolder dir;
    const std::string out = dir.Path("out");
    std::filesystem::create_directory(out);
    WriteBytes(out + "/gaps_22k_02.mp3", "mine");
    WriteBytes(dir.Path("bad.cue"), "FILE \"x.mp3\" MP3\nTRACK 01 AUDIO\nINDEX 01 00:00:80\n");
    const std::string gaps = Fixture("gaps_22k.mp3");
    struct TCase {
        QStringList Args;
        int Exit;
        std::string Says;
    };
    const TCase cases[] = {
        {{"--at", "1000,3000"}, 1, "gaps_22k_02.mp3"},                     // a piece exists
        {{"--at", "3000,1000", "--name", "n{n}"}, 2, "does not come after"},
        {{"--at", "1000,7000", "--name", "n{n}"}, 2, "outside the file"},
        {{"--at", "0", "--name", "n{n}"}, 2, "outside the file"},
        {{"--at", "1000", "--every", "500"}, 2, "exactly one"},
        {{"--cue", Q(dir.Path("bad.cue")), "--name", "n{n}"}, 2, "line 3"},
        {{"--cue", Q(dir.Path("missing.cue")), "--name", "n{n}"}, 2, "missing.cue"},
        {{"--every", "1000", "--name", "same"}, 2, "same.mp3"},            // names clash
        // More pieces than allowed: refused with the count, before any is made.
        {{"--every", "1", "--max-pieces", "100"}, 2, "would make 6000 pieces, more than 100"},
        {{"--at", "1,2,3", "--max-pieces", "3"}, 2, "would make 4 pieces"},
        {{"--every", "1", "--max-pieces", "0"}, 2, "--max-pieces"},
    };
    for (const TCase& c : cases) {
        const TToolRun run = RunTool(QStringList{"split", Q(gaps), "--output-dir", Q(out)} + c.Args);
        EXPECT_EQ(run.Exit, c.Exit) << c.Args.join(' ').toStdString() << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"gaps_22k_02.mp3"});
        EXPECT_EQ(ReadBytes(out + "/gaps_22k_02.mp3"), "mine");
    }
    const TToolRun missing = RunTool({"split", Q(gaps), "--output-dir", Q(dir.Path("nowhere")), "--at", "1000"});
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("nowhere"), std::string::npos);

    const TToolRun replaced = RunTool({"split", Q(gaps), "--output-dir", Q(out), "--at", "1000,3000", "--overwrite"});
    ASSERT_EQ(replaced.Exit, 0) << replaced.Err;
    EXPECT_EQ(FolderEntries(out).size(), 3u);
    EXPECT_NE(ReadBytes(out + "/gaps_22k_02.mp3"), "mine");
}

// Texts from files reach the terminal with their control characters escaped: a cue line
// that would retitle and clear it, an MP3 given as a sheet, a sheet's name.
TEST(SplitTool, MessagesQuoteFilesEscaped)
{
    TScratchFolder dir;
    const std::string out = dir.Path("out");
    std::filesystem::create_directory(out);
    WriteBytes(dir.Path("hostile.cue"), "FILE \"x.mp3\" MP3\nX\x1b]0;pwned\a\x1b[2J \"a\"\n");
    struct TCase {
        std::string Sheet;
        std::string Says;
    };
    const TCase cases[] = {
        {dir.Path("hostile.cue"), "line 2: unknown command \"X\\x1b]0;pwned\\x07\\x1b[2J\""},
        {Fixture("cbr128_stereo_44k_tag.mp3"), "line 1: unknown command"},
        {dir.Path("gone\x1b[2J.cue"), "gone\\x1b[2J.cue"},
    };
    for (const TCase& c : cases) {
        const TToolRun run = RunTool({"split", Q(Fixture("gaps_22k.mp3")), "--output-dir", Q(out), "--cue",
                                      QString::fromStdString(c.Sheet), "--name", "n{n}"});
        EXPECT_EQ(run.Exit, 2) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_LT(run.Err.size(), 400u) << run.Err;
        for (char ch : run.Err)
            EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F)) << run.Err;
    }
}

// Ctrl+C while a split writes: the pieces already in place are whole (the very bytes of an
// uninterrupted run's) and nothing else is left in the folder, however far it got.
TEST(SplitTool, InterruptedSplitLeavesWholePiecesOnly)
{
    TScratchFolder dir;
    // A minute of audio: the fixture's frames (its header frame left out) twenty times.
    const std::string frames = ReadBytes(Fixture("cbr128_stereo_44k_notag.mp3")).substr(417);
    std::string minute;
    for (int i = 0; i < 20; ++i)
        minute += frames;
    const std::string source = dir.Path("minute.mp3");
    WriteBytes(source, minute);
    const std::string whole = dir.Path("whole"), cut = dir.Path("cut");
    std::filesystem::create_directory(whole);
    std::filesystem::create_directory(cut);
    const QStringList args{"split", Q(source), "--every", "250", "--no-tag"};
    ASSERT_EQ(RunTool(args + QStringList{"--output-dir", Q(whole)}).Exit, 0);

    QProcess process;
    process.start(QStringLiteral(TESSARY_BIN "/tessary-cut"), args + QStringList{"--output-dir", Q(cut)});
    ASSERT_TRUE(process.waitForStarted(60000));
    // Waits only bound a failure: the signal may come at any point of the split.
    for (int i = 0; i < 6000 && process.state() == QProcess::Running; ++i) {
        bool any = false;
        for (const std::string& name : FolderEntries(cut))
            any = any || name.ends_with(".mp3");
        if (any)
            break;
        process.waitForFinished(1);
    }
    if (process.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    for (const std::string& name : FolderEntries(cut)) {
        ASSERT_TRUE(std::filesystem::exists(whole + "/" + name)) << name; // no temporary file
        EXPECT_EQ(ReadBytes(cut + "/" + name), ReadBytes(whole + "/" + name)) << name;
    }
}

} // namespace
