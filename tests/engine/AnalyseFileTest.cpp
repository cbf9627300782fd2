/*
 * Checks the engine's analysis of MP3 files built byte by byte in memory. Each test writes its
 * bytes to a temporary folder, runs the engine's Analyse on that path and reads the resulting
 * TMp3Analysis through Info(). The fake player records every call it receives, so a test can
 * require that analysis only closes it. The cases cover the frame fields and length of a plain
 * stream, ID3v2 size and zero padding, trailing ID3v1 and APE tags, files that are too short or
 * are not a stream, and marker frames. They also cover errors for paths that cannot be opened, and
 * that each analysis replaces the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "AnalysedCensus.h"
#include "Mp3Bytes.h"
#include "SaveSegment.h"

namespace {

class AnalyseFile : public ::testing::Test {
protected:
    // Temporary folder for the input; its Path is what FileName is compared against.
    TTempDir Dir;
    TTestCutter Engine;
    const TMp3Analysis& Info() const { return Engine.Info(); }

    // Every call writes to the one name in.mp3 and analyses that path, so a loop of cases reuses
    // the same file.
    void Analyse(const TBytes& bytes) { Engine.Analyse(Dir.Write("in.mp3", bytes)); }
    // The analysis ends a preview and asks the player nothing else.
    bool OnlyClosedThePlayer() const
    {
        const auto& calls = Engine.Player.Calls;
        // An empty call list fails, so Close must have been sent at least once; any other call
        // fails as well.
        return !calls.empty() && std::all_of(calls.begin(), calls.end(), [](const std::string& c) { return c == "Close"; });
    }
};

TEST_F(AnalyseFile, PlainStreamAtOffsetZero)
{
    TBytes bytes = Frames44k(20);
    Analyse(bytes);
    EXPECT_TRUE(Info().Valid);
    EXPECT_EQ(Info().FileName, Dir.Path("in.mp3"));
    EXPECT_EQ(Info().FileSize, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(Info().MpegVersion, 1.0);
    EXPECT_EQ(Info().Layer, 3);
    EXPECT_EQ(Info().Bitrate, 128);
    EXPECT_EQ(Info().SampleRate, 44100);
    EXPECT_EQ(Info().Padding, 1);
    // 144 * 128000 / 44100 is 417.96, cut to 417, plus the one padding byte gives 418.
    EXPECT_EQ(Info().FrameLength, 418);
    EXPECT_FALSE(Info().Mono);
    EXPECT_FALSE(Info().XingHeader);
    EXPECT_EQ(Info().ID3v2Size, 0);
    EXPECT_EQ(Info().ZeroPadding, 0);
    EXPECT_EQ(Info().ID3v1Size, 0);
    EXPECT_EQ(Info().APESize, 0);
    // Every sample of the 20 frames (no LAME tag), in whole milliseconds rounded up.
    EXPECT_EQ(Info().Timeline.Samples, 20 * 1152);
    // 20 * 1152000 / 44100 is 522.45 ms; adding 44099 before the integer division lifts it to 523.
    EXPECT_EQ(Info().DurationMs, (20 * 1152000 + 44099) / 44100);
}

TEST_F(AnalyseFile, NeedsNoPlayerAndEndsThePreview)
{
    // The player refuses to open, yet analysis still succeeds, because it does not depend on the
    // player.
    Engine.Player.FailOpen = true;
    Analyse(Frames44k(5));
    EXPECT_TRUE(Info().Valid);
    EXPECT_TRUE(OnlyClosedThePlayer());
}

// The length is every audio frame's time, as a cut from 0 to the end copies them.
TEST_F(AnalyseFile, LengthIsTheTimeOfTheFramesACutCopies)
{
    // Frame 5 of the 20 gets a header that no longer matches the stream, so 19 frames remain.
    TBytes damaged = Frames44k(10) + Frames44k(10);
    damaged[OffsetOfFrame44k(5) + 2] |= 0x04; // one header byte now says 48000 Hz
    struct TCase {
        const char* Name;
        TBytes Bytes;
        TMilliseconds Length;
    };
    // A frame cut to 100 bytes at the end of the file adds no time.
    TBytes partial = Frame(Mpeg1Layer3());
    partial.resize(100);
    // In the mixed case, 44100 * 320 and 48000 * 294 both equal 14112000, so dividing by 14112
    // gives milliseconds: 261.2 ms + 240 ms is 501 whole ms.
    const TCase cases[] = {
        {"frames at 44100 Hz", Frames44k(116), 116 * 1152000 / 44100},
        {"an Info frame counts nothing", MarkerFrame(Mpeg1Layer3(), "Info") + Frames44k(10), 10 * 1152000 / 44100},
        {"tags around the audio", ID3v2Tag(300) + TBytes(50, 0) + Frames44k(10) + APEFooter() + ID3v1Bytes("t", 1, 2),
         10 * 1152000 / 44100},
        // The stream changes its rate midway: every frame counts, at its own rate.
        {"44100 Hz, then 48000 Hz", Frames44k(10) + Repeat(Frame(Mpeg1Layer3At48k()), 10),
         (10 * 1152 * 320 + 10 * 1152 * 294) / 14112},
        // A damaged header reads as another format: that frame is passed over, the rest count.
        {"a damaged header byte", damaged, 19 * 1152000 / 44100},
        {"an incomplete last frame", Frames44k(10) + partial, 10 * 1152000 / 44100},
    };
    for (const TCase& c : cases) {
        Analyse(c.Bytes);
        ASSERT_TRUE(Info().Valid) << c.Name;
        // Without a LAME tag every sample of every frame plays; the length is rounded up.
        EXPECT_EQ(CountFrames(Info()).WholeMs(), c.Length) << c.Name;
        // DurationMs is rounded up, so it may be one more than the WholeMs value checked just
        // above.
        EXPECT_EQ(Info().DurationMs, CountFrames(Info()).WholeMsRoundedUp()) << c.Name;
        // A plain cut to the end takes all the frames' time, rounded up as the length is.
        const TSaveResult saved = SaveSegment(Info(), 0, Info().DurationMs, Dir.Path("all.mp3"), {});
        ASSERT_TRUE(saved.Saved()) << saved.Reason;
        EXPECT_EQ(saved.DurationMs, Info().DurationMs) << c.Name;
    }
}

TEST_F(AnalyseFile, ID3v2SizeAndZeroPadding)
{
    // Size bytes 00 00 02 01 = 257, then 100 zero bytes: the frame stands at 367.
    TBytes bytes = ID3v2Tag(257) + TBytes(100, 0) + Frames44k(5);
    Analyse(bytes);
    EXPECT_TRUE(Info().Valid);
    // ID3v2Size is the 10-byte header plus the 257-byte body; the 100 zeros after it are reported
    // apart in ZeroPadding.
    EXPECT_EQ(Info().ID3v2Size, 267);
    EXPECT_EQ(Info().ZeroPadding, 100);
    EXPECT_EQ(bytes[367], 0xFF);
}

TEST_F(AnalyseFile, AVersion24FooterBelongsToTheTag)
{
    // Only version 2.4 has footers: the same flag in a version 2.3 header is not counted.
    struct TCase {
        std::uint8_t Version;
        std::int32_t Size;
    };
    // Flag 0x10 marks a footer. Version 4 gets a 10-byte footer copied from the header with "3DI",
    // giving 10 + 20 + 10 = 40. Version 3 gets ten zeros instead, and its size stays 30.
    for (const TCase& c : {TCase{4, 40}, TCase{3, 30}}) {
        TBytes tag = ID3v2Tag(20);
        tag[3] = c.Version;
        tag[5] = 0x10;
        TBytes footer(tag.begin(), tag.begin() + 10);
        std::memcpy(footer.data(), "3DI", 3);
        Analyse(tag + (c.Version == 4 ? footer : TBytes(10, 0)) + Frames44k(3));
        EXPECT_TRUE(Info().Valid) << int(c.Version);
        EXPECT_EQ(Info().ID3v2Size, c.Size);
    }
}

TEST_F(AnalyseFile, ZeroPaddingCountedPastTheBuffer)
{
    Analyse(ID3v2Tag(20) + TBytes(200000, 0) + Frames44k(3));
    EXPECT_TRUE(Info().Valid);
    // The count covers the whole run of 200000 zeros that lies before the first frame.
    EXPECT_EQ(Info().ZeroPadding, 200000);
}

TEST_F(AnalyseFile, SizeBytesTopBitsAreDropped)
{
    // Each size byte keeps only its low 7 bits, so 80 80 82 81 reads as 0, 0, 2, 1. That is 2 *
    // 128 + 1 = 257, and the 10-byte header makes 267.
    TBytes bytes = {'I', 'D', '3', 3, 0, 0, 0x80, 0x80, 0x82, 0x81};
    bytes.resize(10 + 257, 'x');
    Analyse(bytes + Frames44k(3));
    EXPECT_TRUE(Info().Valid);
    EXPECT_EQ(Info().ID3v2Size, 267);
}

TEST_F(AnalyseFile, ID3v2SizePastTheEndIsNotValid)
{
    // FF FF FF FF gives 268435455 + 10, far beyond this small file.
    TBytes bytes = {'I', 'D', '3', 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    Analyse(bytes + Frames44k(3));
    EXPECT_FALSE(Info().Valid);
    // The tag size is still reported for a rejected file, while the duration stays at zero.
    EXPECT_EQ(Info().ID3v2Size, 268435455 + 10);
    EXPECT_EQ(Info().DurationMs, 0);
    EXPECT_TRUE(OnlyClosedThePlayer());
}

TEST_F(AnalyseFile, ID3v2FollowedOnlyByZerosIsNotValid)
{
    // Only zeros follow the tag, so no frame is found, but the zeros still count as padding.
    Analyse(ID3v2Tag(30) + TBytes(500, 0));
    EXPECT_FALSE(Info().Valid);
    EXPECT_EQ(Info().ZeroPadding, 500);
    EXPECT_TRUE(OnlyClosedThePlayer());
}

TEST_F(AnalyseFile, ShortFilesAreNeverValid)
{
    // The cases are an empty file, the first one to three bytes of a frame header, a bare ID3
    // marker, and a tag header cut at 7 of its 10 bytes.
    const TBytes cases[] = {{}, {0xFF}, {0xFF, 0xFB}, {0xFF, 0xFB, 0x90}, {'I', 'D', '3'},
                            {'I', 'D', '3', 3, 0, 0, 0}};
    for (const TBytes& bytes : cases) {
        Analyse(bytes);
        EXPECT_FALSE(Info().Valid) << bytes.size() << " bytes";
        EXPECT_EQ(Info().FileSize, static_cast<std::int64_t>(bytes.size()));
    }
    // Checked once after the loop, so no case in the list may have asked the player for anything
    // but Close.
    EXPECT_TRUE(OnlyClosedThePlayer());
}

TEST_F(AnalyseFile, FilesThatAreNotAStreamAreNotValid)
{
    struct TCase {
        const char* Name;
        TBytes Bytes;
    };
    TBytes garbageFF(5000, 0xFF);
    TBytes noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 7 + 1);
    // The noise opens with a frame header, but the bytes after it do not continue as a stream.
    noise[0] = 0xFF;
    noise[1] = 0xFB;
    noise[2] = 0x90;
    TBytes reserved = Frame(Mpeg1Layer3());
    reserved[2] |= 0x0C; // sample-rate index 3
    // Two single frames of different rates are rejected here, while the length test accepts ten
    // frames at 44100 Hz followed by ten at 48000 Hz.
    const TCase cases[] = {
        {"only 0xFF bytes", garbageFF},
        {"a header followed by noise", noise},
        {"reserved sample rate", reserved + TBytes(100, 0x22)},
        {"one header and a few bytes", HeaderBytes(Mpeg1Layer3()) + TBytes(3, 0x11)},
        {"a frame followed by a frame of another rate", Frame(Mpeg1Layer3()) + Frame(Mpeg1Layer3At48k())},
    };
    for (const auto& c : cases) {
        Analyse(c.Bytes);
        EXPECT_FALSE(Info().Valid) << c.Name;
    }
    EXPECT_TRUE(OnlyClosedThePlayer());
}

TEST_F(AnalyseFile, SingleFrameReachingTheEndIsValid)
{
    // One whole frame that ends at the end of the file, or right before an ID3v1 tag, is enough to
    // make the file valid.
    Analyse(Frame(Mpeg1Layer3()));
    EXPECT_TRUE(Info().Valid);
    Analyse(Frame(Mpeg1Layer3()) + ID3v1Bytes("t", 0, 1));
    EXPECT_TRUE(Info().Valid);
    EXPECT_EQ(Info().ID3v1Size, 128);
}

TEST_F(AnalyseFile, WavRenamedIsNotValid)
{
    Engine.Analyse(std::string(TESSARY_FIXTURES) + "/wav_renamed.mp3");
    EXPECT_FALSE(Info().Valid);
}

TEST_F(AnalyseFile, InfoFrameFirstSetsXingHeader)
{
    const char* markers[] = {"Xing", "Info", "VBRI"};
    for (const char* marker : markers) {
        // Each of the three marker names sets XingHeader, and the bitrate still reads as 128.
        Analyse(MarkerFrame(Mpeg1Layer3(), marker) + Frames44k(3));
        EXPECT_TRUE(Info().Valid) << marker;
        EXPECT_TRUE(Info().XingHeader) << marker;
        EXPECT_EQ(Info().Bitrate, 128) << marker;
    }
}

TEST_F(AnalyseFile, TrailingTagCombinations)
{
    struct TCase {
        const char* Name;
        TBytes Tail;
        int ID3v1;
        int APE;
    };
    TBytes apeItems(64, 'a');
    // An APE footer counts only when it ends the file or sits right before ID3v1, and a footer
    // alone is 32 bytes. The ID3v1 marker must be upper case, and trailing bytes that form no tag
    // leave the file valid.
    const TCase cases[] = {
        {"nothing", {}, 0, 0},
        {"ID3v1", ID3v1Bytes("t", 0, 1), 128, 0},
        {"APE footer", APEFooter(), 0, 32},
        {"APE footer then ID3v1", APEFooter() + ID3v1Bytes("t", 0, 1), 128, 32},
        {"APE footer not at the end", APEFooter() + TBytes(10, 0x22), 0, 0},
        {"APE footer not before ID3v1", APEFooter() + TBytes(10, 0x22) + ID3v1Bytes("t", 0, 1), 128, 0},
        {"lower-case tag", TBytes{'t', 'a', 'g'} + TBytes(125, 0x22), 0, 0},
    };
    for (const auto& c : cases) {
        Analyse(Frames44k(5) + c.Tail);
        EXPECT_TRUE(Info().Valid) << c.Name;
        EXPECT_EQ(Info().ID3v1Size, c.ID3v1) << c.Name;
        EXPECT_EQ(Info().APESize, c.APE) << c.Name;
    }
}

TEST_F(AnalyseFile, ReadsTheID3v1Tag)
{
    Analyse(Frames44k(5) + ID3v1Bytes("Hello", 9, 17));
    ASSERT_EQ(Info().ID3v1Size, 128);
    EXPECT_TRUE(HasTagHeader(Info().Tag));
    // Only the first five characters of Title are compared, so whatever fills the rest of the
    // field is not checked.
    EXPECT_EQ(std::string(Info().Tag.Title, 5), "Hello");
    EXPECT_EQ(Info().Tag.Track, 9);
    EXPECT_EQ(Info().Tag.Genre, 17);
}

TEST_F(AnalyseFile, EachCallStartsAfresh)
{
    Analyse(Frames44k(5) + ID3v1Bytes("Hello", 9, 17));
    ASSERT_TRUE(Info().Valid);
    // 600 zero bytes must reset every field the first run set, down to the ID3v1 tag.
    Analyse(TBytes(600, 0x00));
    EXPECT_FALSE(Info().Valid);
    EXPECT_EQ(Info().ID3v1Size, 0);
    EXPECT_EQ(Info().Bitrate, 0);
    EXPECT_EQ(Info().DurationMs, 0);
    EXPECT_FALSE(HasTagHeader(Info().Tag));
}

TEST_F(AnalyseFile, FileThatCannotBeOpened)
{
    std::string missing = Dir.Path("missing.mp3");
    try {
        Engine.Analyse(missing);
        FAIL() << "no error";
    } catch (const EMp3Error& e) {
        // The message quotes the path and then gives the system's reason.
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing + "\". No such file or directory");
    }
    // FileName is recorded even though opening failed.
    EXPECT_EQ(Info().FileName, missing);
    EXPECT_FALSE(Info().Valid);
}

TEST_F(AnalyseFile, FolderIsAnErrorNotAHang)
{
    // A folder given as the input must throw rather than block.
    EXPECT_THROW(Engine.Analyse(Dir.Root()), EMp3Error);
}

TEST(Mp3Cutter, DestructorClosesThePlayer)
{
    TTempDir dir;
    std::string path = dir.Write("a.mp3", Frames44k(5));
    TFakePlayer::TState state;
    {
        // The fake player shares its state with the test, so its calls can still be read after the
        // cutter is destroyed.
        TMp3Cutter cutter(std::make_unique<TFakePlayer>(state));
        EXPECT_TRUE(cutter.AnalyseFile(path).Valid);
        // Calls made during analysis are cleared, so only what the destructor sends remains to
        // check.
        state.Calls.clear();
    }
    EXPECT_EQ(state.Calls, (std::vector<std::string>{"Close"}));
}

} // namespace
