// The player's length: opening needs no sound device, and the length counts exactly the audio
// frames a cut copies, so that the preview covers what the analysis (which decodes nothing)
// reports as the file's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "AnalysedCensus.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "Mpg123Player.h"
#include "PlayerTestSupport.h"

namespace {

struct TLengthCase {
    const char* File;
    int AudioFrames;     // as counted by ffprobe; "Info"/"Xing" frames are not audio
    int SamplesPerFrame;
    int Rate;
};

void PrintTo(const TLengthCase& c, std::ostream* out) { *out << c.File; }

TMilliseconds AudioMs(int frames, int samplesPerFrame, int rate)
{
    return static_cast<TMilliseconds>(std::int64_t(frames) * samplesPerFrame * 1000 / rate);
}

// The player's length, checked against the analysis' own.
TMilliseconds LengthOf(const std::string& path)
{
    TMpg123Player player;
    player.SetFileName(path);
    player.Open();
    TMilliseconds length = player.Length();
    player.Close();
    // The player plays every audio frame: the analysis' census counts as many.
    EXPECT_EQ(CountFrames(AnalyseMp3File(path)).WholeMs(), length) << "the analysis of " << path;
    return length;
}

class LengthOfFixture : public ::testing::TestWithParam<TLengthCase> {};

TEST_P(LengthOfFixture, IsTheSumOfItsAudioFrames)
{
    const TLengthCase& c = GetParam();
    EXPECT_EQ(LengthOf(FixturePath(c.File)), AudioMs(c.AudioFrames, c.SamplesPerFrame, c.Rate));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LengthOfFixture, ::testing::Values(
    TLengthCase{"cbr128_stereo_44k_tag.mp3", 116, 1152, 44100},   // LAME "Info" frame first
    TLengthCase{"cbr128_stereo_44k_notag.mp3", 116, 1152, 44100},
    TLengthCase{"vbr_mono_22k_id3v2.mp3", 79, 576, 22050},        // ID3v2, then "Xing"
    TLengthCase{"mpeg25_mono_8k.mp3", 30, 576, 8000},
    TLengthCase{"cbr96_stereo_48k.mp3", 85, 1152, 48000},
    TLengthCase{"layer2_stereo_44k.mp2", 115, 1152, 44100}));


TEST(Length, CountsFramesBeyondTheCountAnInfoFrameAnnounces)
{
    // Two encodings glued together: the "Info" frame still announces only the first 116.
    auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    auto glued = bytes;
    glued.insert(glued.end(), bytes.begin() + FrameStarts(bytes, 128000)[1], bytes.end());
    TScratchFile file(glued);
    EXPECT_EQ(LengthOf(file.Path()), AudioMs(232, 1152, 44100));
}

TEST(Length, LeavesOutTheInfoFrameWhereTwoFilesWereJoined)
{
    TScratchFile file(JoinedLameFiles());
    EXPECT_EQ(LengthOf(file.Path()), AudioMs(2 * 116, 1152, 44100));
}

TEST(Length, LeavesOutAVbriHeaderFrame)
{
    // libmpg123 knows only "Xing"/"Info" headers; the cut skips a "VBRI" frame as well.
    const auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    const auto starts = FrameStarts(bytes, 128000);
    std::vector<std::uint8_t> file(bytes.begin() + starts[1], bytes.begin() + starts[2]);
    std::copy_n("VBRI", 4, file.begin() + 36);
    file.insert(file.end(), bytes.begin() + starts[1], bytes.end());
    TScratchFile scratch(file);
    EXPECT_EQ(LengthOf(scratch.Path()), AudioMs(116, 1152, 44100));
}

TEST(Length, CountsTheFramesBehindADamagedStretch)
{
    // Seven whole frames zeroed: far more than libmpg123's default resync limit of 1024 bytes.
    auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    auto starts = FrameStarts(bytes, 128000);
    ASSERT_EQ(starts.size(), 117u); // "Info" frame and 116 audio frames
    std::fill(bytes.begin() + starts[40], bytes.begin() + starts[47], 0);
    TScratchFile file(bytes);
    EXPECT_EQ(LengthOf(file.Path()), AudioMs(116 - 7, 1152, 44100));
}

TEST(Length, LeavesOutAnIncompleteLastFrame)
{
    // As after an interrupted download, with the tag kept: the cut copies no partial frame.
    auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_tag.mp3"));
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 128 - 200);
    cut.insert(cut.end(), bytes.end() - 128, bytes.end());
    TScratchFile file(cut);
    EXPECT_EQ(LengthOf(file.Path()), AudioMs(115, 1152, 44100));
}

TEST(Length, NeedsNoSoundDevice)
{
    // Opening never touches SDL, so even a driver that does not exist is no obstacle.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "tessary-no-such-driver", 1);
    EXPECT_EQ(LengthOf(FixturePath("mpeg25_mono_8k.mp3")), AudioMs(30, 576, 8000));
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

struct TBadFileCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Reason; // the analysis' own reason
};

void PrintTo(const TBadFileCase& c, std::ostream* out) { *out << c.Name; }

class UnreadableFile : public ::testing::TestWithParam<TBadFileCase> {};

TEST_P(UnreadableFile, GivesAnErrorWithThePathAndTheReason)
{
    const TBadFileCase& c = GetParam();
    TScratchFile file(c.Bytes);
    TMpg123Player player;
    player.SetFileName(file.Path());
    try {
        player.Open();
        FAIL() << "opened " << c.Name;
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + file.Path() + "\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
    // The failed open leaves the player closed and usable.
    EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);
    EXPECT_THROW(player.Length(), EMp3Error);
    player.Close();
}

std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// The "Info" frame LAME writes first, alone: a valid stream without a note of audio.
std::vector<std::uint8_t> LameInfoFrame()
{
    const auto bytes = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(FrameStarts(bytes, 128000)[1])};
}

INSTANTIATE_TEST_SUITE_P(Garbage, UnreadableFile, ::testing::Values(
    TBadFileCase{"empty", {}, "is not a valid MP3 file"},
    TBadFileCase{"zeros", std::vector<std::uint8_t>(5000, 0), "is not a valid MP3 file"},
    TBadFileCase{"text", Text(std::string(2000, 'x') + "\n"), "is not a valid MP3 file"},
    TBadFileCase{"lone header", {0xFF, 0xFB, 0x90, 0x64}, "is not a valid MP3 file"},
    TBadFileCase{"only a header frame", LameInfoFrame(), "holds no audio"}),
    [](const auto& info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Length, MissingFileGivesThePathAndTheSystemsReason)
{
    TMpg123Player player;
    const std::string path = "/nonexistent-tessary-folder/gone.mp3";
    player.SetFileName(path);
    try {
        player.Open();
        FAIL();
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST(Length, OpenClosesTheFileOpenBefore)
{
    TMpg123Player player;
    player.SetFileName(FixturePath("cbr96_stereo_48k.mp3"));
    player.Open();
    player.SetFileName(FixturePath("mpeg25_mono_8k.mp3"));
    player.Open();
    EXPECT_EQ(player.Length(), AudioMs(30, 576, 8000));
}

} // namespace

namespace {

// A stream that changes its format midway where two files of different rates were joined:
// libmpg123 stops at the change; the analysis counts every frame the cut would copy. A
// frame whose header byte is damaged is left out of the cut, and of what the player plays.
TEST(Length, AnalysisCountsTheFramesAfterAFormatChange)
{
    auto first = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    auto second = ReadBytes(FixturePath("cbr96_stereo_48k.mp3"));
    auto joined = first;
    joined.insert(joined.end(), second.begin(), second.end());
    auto damaged = first;
    damaged[FrameStarts(first, 128000)[40] + 2] |= 0x04; // this frame now says 48000 Hz

    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        TMilliseconds Analysis;
        bool PlayerStopsEarly;
    };
    const TCase cases[] = {
        {"44100 Hz, then 48000 Hz", joined, AudioMs(116, 1152, 44100) + AudioMs(85, 1152, 48000), true},
        {"a damaged header byte", damaged, AudioMs(115, 1152, 44100), false},
    };
    for (const TCase& c : cases) {
        TScratchFile file(c.Bytes);
        TMpg123Player player;
        player.SetFileName(file.Path());
        player.Open();
        const TMp3Analysis analysis = AnalyseMp3File(file.Path());
        const TFrameCensus census = CountFrames(analysis);
        EXPECT_EQ(census.WholeMs(), c.Analysis) << c.Name;
        // Across a change of format the length is every frame's time, rounded up.
        EXPECT_EQ(analysis.DurationMs, census.OneFormat ? analysis.Timeline.DurationMs()
                                                        : census.WholeMsRoundedUp())
            << c.Name;
        if (c.PlayerStopsEarly)
            EXPECT_LT(player.Length(), c.Analysis) << c.Name;
        else
            EXPECT_EQ(player.Length(), c.Analysis) << c.Name;
    }
}

} // namespace

namespace {

// The player reads the same frames as the analysis and the cut: junk before the first frame,
// several ID3v2 tags and damaged stretches are passed over alike, and the length agrees.
TEST(Length, PlayerStartsAtTheFrameTheAnalysisFinds)
{
    const auto lame = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    const auto starts = FrameStarts(lame, 128000);
    const std::vector<std::uint8_t> audio(lame.begin() + static_cast<std::ptrdiff_t>(starts[1]), lame.end());
    std::vector<std::uint8_t> junk(5000);
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0xFF : i * 13 + 5);
    junk.back() = 0; // not the start of a header with the frame behind it
    std::vector<std::uint8_t> tags = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    tags.resize(30, 'x');
    tags.insert(tags.end(), tags.begin(), tags.end());
    auto gap = audio;
    std::fill(gap.begin() + 417 * 30, gap.begin() + 417 * 60, 0);

    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    const TCase cases[] = {
        {"5000 bytes of junk first", [&] { auto b = junk; b.insert(b.end(), audio.begin(), audio.end()); return b; }()},
        {"two ID3v2 tags in a row", [&] { auto b = tags; b.insert(b.end(), audio.begin(), audio.end()); return b; }()},
        {"thirty frames zeroed", gap},
    };
    for (const TCase& c : cases) {
        TScratchFile file(c.Bytes);
        const TMp3Analysis analysis = AnalyseMp3File(file.Path());
        ASSERT_TRUE(analysis.Valid) << c.Name;
        // The player rounds its length down, the analysis up.
        const TGaplessTimeline& timeline = analysis.Timeline;
        EXPECT_EQ(LengthOf(file.Path()), timeline.Samples * 1000 / timeline.SampleRate) << c.Name;
    }
}

// Opening the file open already reads it through only when it has changed.
TEST(Length, ReopeningAnUnchangedFileDoesNotReadItAgain)
{
    TScratchFile file(ReadBytes(FixturePath("cbr96_stereo_48k.mp3")));
    TMpg123Player player;
    player.SetFileName(file.Path());
    player.Open();
    player.Stop();
    player.Open();
    EXPECT_EQ(player.FilesRead(), 1);
    // Another file under the same name (a new inode) is read anew.
    const auto other = ReadBytes(FixturePath("mpeg25_mono_8k.mp3"));
    const std::string spare = file.Path() + ".new";
    std::ofstream(spare, std::ios::binary).write(reinterpret_cast<const char*>(other.data()),
                                                 static_cast<std::streamsize>(other.size()));
    ASSERT_EQ(std::rename(spare.c_str(), file.Path().c_str()), 0);
    player.Open();
    EXPECT_EQ(player.FilesRead(), 2);
    EXPECT_EQ(player.Length(), AudioMs(30, 576, 8000));
}

} // namespace
