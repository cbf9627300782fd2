// The join command end to end: --keep and --remove, the JSON it prints, the decoder's
// count of what it wrote, and refusals that write nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>

#include "GaplessDecode.h"
#include "ToolRun.h"

namespace {

// Turns the std::string paths the fixtures give into the QString arguments RunTool takes.
QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const Tone = "cbr128_stereo_44k_tag.mp3"; // 3 s at 44.1 kHz, an ID3v1 tag

TEST(JoinTool, RemoveKeepsTheRestAndPrintsItsSeams)
{
    TScratchFolder dir;
    const std::string out = dir.Path("joined.mp3");
    // Ranges mix the minute:second and millisecond forms in one list, and 2600- has no end, so it
    // reaches the end of the file.
    const TToolRun run = RunTool({"join", Q(Fixture(Tone)), "--remove", "0:00.5-0:01.2,2600-", "-o", Q(out)});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const QJsonObject json = run.Json();
    EXPECT_EQ(json["output"].toString().toStdString(), out);
    // The printed count leaves out 128 bytes, the size of an ID3v1 tag like the source's.
    EXPECT_EQ(json["bytes"].toInteger() + 128, static_cast<qint64>(std::filesystem::file_size(out)));
    const QJsonArray seams = json["seams"].toArray();
    ASSERT_EQ(seams.size(), 1);
    // 14 ms is about half a frame: 1152 samples at 44.1 kHz last 26.1 ms.
    EXPECT_NEAR(seams[0].toObject()["atMs"].toInteger(), 500, 14);
    EXPECT_EQ(seams[0].toObject()["reencodedFrames"].toInteger(), 7);
    // 0-500 and 1200-2600 kept, the seam rounded by at most half a frame.
    const TGaplessDecode decoded = DecodeGapless(out);
    // 1900 ms at 44.1 kHz is 83790 frames, and 577 allows about half of a 1152-sample frame either
    // way.
    EXPECT_NEAR(decoded.Frames(), (500 + 1400) * 44.1, 577);
    // The printed duration must agree with the decoded count, for example 83790 * 1000 / 44100 =
    // 1900 ms, within 1 ms of rounding.
    EXPECT_NEAR(json["durationMs"].toInteger(), decoded.Frames() * 1000 / 44100, 1);
}

TEST(JoinTool, KeepGivesTheSameFileAsTheRemovalOfTheRest)
{
    TScratchFolder dir;
    const TToolRun keep = RunTool({"join", Q(Fixture(Tone)), "--keep", "100-900,1500-", "-o", Q(dir.Path("k.mp3"))});
    // The removed ranges are the exact complement of the kept ones, and -100 has no start, so it
    // begins at 0.
    const TToolRun remove = RunTool({"join", Q(Fixture(Tone)), "--remove", "-100,900-1500", "-o", Q(dir.Path("r.mp3"))});
    ASSERT_EQ(keep.Exit, 0) << keep.Err;
    ASSERT_EQ(remove.Exit, 0) << remove.Err;
    EXPECT_EQ(ReadBytes(dir.Path("k.mp3")), ReadBytes(dir.Path("r.mp3")));
}

TEST(JoinTool, BadRangesAreRefusedBeforeAnythingIsWritten)
{
    TScratchFolder dir;
    const std::string out = dir.Path("joined.mp3");
    // Every case is an argument error, so each must exit 2; the unnamed case gives both --keep and
    // --remove.
    const std::vector<QStringList> faults = {
        {"--keep", "900-500"},             // ends before it starts
        {"--remove", "1000-1000"},         // empty
        {"--keep", "0-1000,800-2000"},     // overlapping
        {"--remove", "0-"},                // nothing kept
        {"--keep", "0:05-0:06"},           // past the end
        {"--keep", "1:00.5"},              // not a range
        {"--keep", "0-100", "--remove", "200-300"},
        {},                                // neither
    };
    for (const QStringList& fault : faults) {
        // Each fault is appended after otherwise valid arguments, so only the fault can cause the
        // refusal.
        const TToolRun run = RunTool(QStringList{"join", Q(Fixture(Tone)), "-o", Q(out)} + fault);
        EXPECT_EQ(run.Exit, 2) << fault.join(' ').toStdString() << run.Err;
        // This is checked after every case, so any run that wrote something before refusing fails
        // here.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const TToolRun noOutput = RunTool({"join", Q(Fixture(Tone)), "--keep", "0-100"});
    EXPECT_EQ(noOutput.Exit, 2);
    // A file that is not MP3 gets exit 1 rather than 2, because the arguments are valid and the
    // input is not.
    const TToolRun notMp3 = RunTool({"join", Q(Fixture("wav_renamed.mp3")), "--keep", "0-100", "-o", Q(out)});
    EXPECT_EQ(notMp3.Exit, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace

// cut and join, like split, replace an existing output only when asked to.
TEST(JoinTool, CutAndJoinRefuseAnExistingOutputWithoutOverwrite)
{
    TScratchFolder dir;
    const std::string out = dir.Path("taken.mp3");
    const QStringList saves[] = {
        {"cut", Q(Fixture(Tone)), "--end", "500", "-o", Q(out)},
        {"join", Q(Fixture(Tone)), "--keep", "0-100,300-500", "-o", Q(out)},
    };
    for (const QStringList& save : saves) {
        // The placeholder is rewritten before each command, so every command starts with an
        // existing output.
        WriteBytes(out, "keep me");
        const TToolRun refused = RunTool(save);
        EXPECT_EQ(refused.Exit, 1) << refused.Err;
        // The refusal must name the option that allows the replacement.
        EXPECT_NE(refused.Err.find("--overwrite"), std::string::npos) << refused.Err;
        EXPECT_EQ(ReadBytes(out), "keep me");
        const TToolRun replaced = RunTool(save + QStringList{"--overwrite"});
        EXPECT_EQ(replaced.Exit, 0) << replaced.Err;
        EXPECT_NE(ReadBytes(out), "keep me");
    }
}
