/*
 * Runs the tool's info command and checks the JSON it prints. A tagged LAME fixture is checked
 * field by field and other encoders' files by their main fields. Files that are not MP3, including
 * hand-built bad byte strings, are answered with valid set to false and exit 0, and the same bytes
 * make cut exit 1 without writing. Unreadable paths exit 1 with a message that names the path, and
 * --version and --help are checked last.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include <filesystem>

#include <sys/stat.h>

#include "TessaryVersion.h"
#include "ToolRun.h"

TEST(InfoTool, DescribesTheTaggedLameFile)
{
    TToolRun run = RunTool({"info", QString::fromStdString(Fixture("cbr128_stereo_44k_tag.mp3"))});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    QJsonObject o = run.Json();
    ASSERT_FALSE(o.isEmpty()) << run.Out;
    EXPECT_EQ(o["fileName"].toString().toStdString(), Fixture("cbr128_stereo_44k_tag.mp3"));
    // The size of the whole file, 128-byte ID3v1 tag included.
    EXPECT_EQ(o["fileSize"].toInteger(), 49028);
    EXPECT_EQ(o["valid"].toBool(), true);
    // mpegVersion must be a JSON number such as 1.0 or 2.5, not a string.
    EXPECT_TRUE(o["mpegVersion"].isDouble());
    EXPECT_EQ(o["mpegVersion"].toDouble(), 1.0);
    EXPECT_EQ(o["layer"].toInt(), 3);
    EXPECT_EQ(o["bitrate"].toInt(), 128);
    EXPECT_EQ(o["sampleRate"].toInt(), 44100);
    EXPECT_EQ(o["frameLength"].toInt(), 417);
    EXPECT_EQ(o["padding"].toInt(), 0);
    EXPECT_EQ(o["mono"].toBool(), false);
    EXPECT_EQ(o["xingHeader"].toBool(), true); // LAME's "Info" frame
    EXPECT_EQ(o["id3v1Size"].toInt(), 128);
    EXPECT_EQ(o["id3v2Size"].toInt(), 0);
    EXPECT_EQ(o["apeSize"].toInt(), 0);
    EXPECT_EQ(o["zeroPadding"].toInt(), 0);
    // 116 audio frames of 1152 samples, less LAME's delay and padding: what gapless
    // players play.
    EXPECT_EQ(o["samples"].toInteger(), 116 * 1152 - 576 - 756);
    EXPECT_EQ(o["encoderDelay"].toInt(), 576);
    EXPECT_EQ(o["encoderPadding"].toInt(), 756);
    EXPECT_EQ(o["durationMs"].toInteger(), 3000);
    QJsonObject tag = o["tag"].toObject();
    EXPECT_EQ(tag["title"].toString(), "Tone Title");
    EXPECT_EQ(tag["artist"].toString(), "Tessary Test");
    EXPECT_EQ(tag["album"].toString(), "Fixtures");
    EXPECT_EQ(tag["year"].toString(), "2026");
    EXPECT_EQ(tag["comment"].toString(), "a comment");
    EXPECT_EQ(tag["track"].toInt(), 7);
    EXPECT_EQ(tag["genre"].toInt(), 12);
    EXPECT_EQ(tag["genreName"].toString(), "Other");
    // With no ID3v2 tag the key holds JSON null, not an empty object.
    EXPECT_TRUE(o["id3v2"].isNull());
}

TEST(InfoTool, ReportsTheID3v2Tag)
{
    TToolRun run = RunTool({"info", QString::fromStdString(Fixture("vbr_mono_22k_id3v2.mp3"))});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    QJsonObject id3v2 = run.Json()["id3v2"].toObject();
    EXPECT_EQ(id3v2["version"].toString(), "2.3");
    EXPECT_EQ(id3v2["title"].toString(), "VBR Mono");
    EXPECT_EQ(id3v2["artist"].toString(), "");
}

TEST(InfoTool, DescribesOtherEncoderFiles)
{
    struct TCase {
        const char* File;
        double Version;
        int SampleRate;
        bool Mono, Xing, Id3v2;
    };
    const TCase cases[] = {
        {"vbr_mono_22k_id3v2.mp3", 2.0, 22050, true, true, true},
        {"mpeg25_mono_8k.mp3", 2.5, 8000, true, false, false},
        {"cbr96_stereo_48k.mp3", 1.0, 48000, false, true, false},
        {"cbr128_stereo_44k_notag.mp3", 1.0, 44100, false, true, false},
    };
    for (const TCase& c : cases) {
        TToolRun run = RunTool({"info", QString::fromStdString(Fixture(c.File))});
        ASSERT_EQ(run.Exit, 0) << c.File << ": " << run.Err;
        QJsonObject o = run.Json();
        EXPECT_TRUE(o["valid"].toBool()) << c.File;
        EXPECT_EQ(o["mpegVersion"].toDouble(), c.Version) << c.File;
        EXPECT_EQ(o["sampleRate"].toInt(), c.SampleRate) << c.File;
        EXPECT_EQ(o["mono"].toBool(), c.Mono) << c.File;
        EXPECT_EQ(o["xingHeader"].toBool(), c.Xing) << c.File;
        EXPECT_EQ(o["id3v2Size"].toInt() > 0, c.Id3v2) << c.File;
        // Only a lower bound: every fixture here is expected to run longer than 1.9 seconds.
        EXPECT_GT(o["durationMs"].toInteger(), 1900) << c.File;
        EXPECT_TRUE(o["tag"].isNull()) << c.File;
    }
}

TEST(InfoTool, NotAnMp3IsAnsweredNotFailed)
{
    TToolRun run = RunTool({"info", QString::fromStdString(Fixture("wav_renamed.mp3"))});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    QJsonObject o = run.Json();
    // toBool(true) makes a missing "valid" key fail the check instead of passing as false.
    EXPECT_EQ(o["valid"].toBool(true), false);
    EXPECT_EQ(o["fileSize"].toInteger(), 32078);
    EXPECT_TRUE(o["tag"].isNull());
}

// info answers valid: false and cut refuses; neither writes anything.
TEST(InfoTool, BadBytesAreNotMp3)
{
    TScratchFolder dir;
    // Each case is too short, has an ID3v2 header whose size runs past the data or that is
    // followed only by zeros, is a run of 0xFF bytes, or has a header marked by its label as using
    // a reserved field. The last case shows that even one zero byte ahead of a header makes the
    // file invalid.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "\xFF"},
        {"two bytes", "\xFF\xFB"},
        {"three bytes", "\xFF\xFB\x90"},
        {"ID3v2 size past the end", std::string("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10) + "xyz"},
        {"ID3v2 then zeros", std::string("ID3\x03\x00\x00\x00\x00\x00\x05", 10) + std::string(400, '\0')},
        {"0xFF garbage", std::string(3000, '\xFF')},
        {"reserved version", std::string("\xFF\xEB\x90\x00", 4) + std::string(2000, '\x11')},
        {"reserved layer", std::string("\xFF\xF9\x90\x00", 4) + std::string(2000, '\x11')},
        {"sample-rate index 3", std::string("\xFF\xFB\x9C\x00", 4) + std::string(2000, '\x11')},
        {"leading zero byte", std::string("\0\xFF\xFB\x90\x00", 5) + std::string(2000, '\x11')},
    };
    for (const auto& [what, bytes] : cases) {
        std::string path = dir.Path("bad.mp3");
        WriteBytes(path, bytes);
        TToolRun run = RunTool({"info", QString::fromStdString(path)});
        EXPECT_EQ(run.Exit, 0) << what << ": " << run.Err;
        EXPECT_EQ(run.Json()["valid"].toBool(true), false) << what << ": " << run.Out;
        TToolRun cut = RunTool({"cut", QString::fromStdString(path), "-o",
                                QString::fromStdString(dir.Path("out.mp3"))});
        EXPECT_EQ(cut.Exit, 1) << what << ": " << cut.Err;
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.mp3"))) << what;
        // Neither command may change the file it read.
        EXPECT_EQ(ReadBytes(path), bytes) << what;
    }
}

TEST(InfoTool, UnreadableFileIsAnError)
{
    TScratchFolder dir;
    ASSERT_EQ(mkfifo(dir.Path("pipe.mp3").c_str(), 0600), 0); // would block a reader forever
    // A missing file, the scratch folder itself and a FIFO each fail with exit 1 and a message
    // that names the path.
    for (const std::string& path : {dir.Path("missing.mp3"), dir.Path(""), dir.Path("pipe.mp3")}) {
        TToolRun run = RunTool({"info", QString::fromStdString(path)});
        EXPECT_EQ(run.Exit, 1) << path;
        EXPECT_EQ(run.Err.rfind("tessary-cut: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(path), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

TEST(InfoTool, HelpAndVersion)
{
    TToolRun run = RunTool({"--version"});
    EXPECT_EQ(run.Exit, 0);
    // TESSARY_VERSION is a string literal joined to the surrounding text at compile time.
    EXPECT_EQ(run.Out, "tessary-cut " TESSARY_VERSION "\n");
    run = RunTool({"--help"});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_NE(run.Out.find("Examples:"), std::string::npos);
    EXPECT_NE(run.Out.find("tessary-cut cut"), std::string::npos);
}
