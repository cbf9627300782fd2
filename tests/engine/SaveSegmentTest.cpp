#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "FrameHeader.h"
#include "ID3v1Io.h"
#include "Mp3Bytes.h"

namespace {

class SaveSegment : public ::testing::Test {
protected:
    TTempDir Dir;
    TTestCutter Engine;
    std::string Source;
    std::string Output = Dir.Path("out.mp3");
    std::int64_t Bytes = -1;
    std::int64_t Duration = -1;
    TSaveResult Result;

    void Load(const TBytes& bytes)
    {
        Source = Dir.Write("in.mp3", bytes);
        Engine.Analyse(Source);
        ASSERT_TRUE(Engine.Info().Valid);
    }
    // Bytes and Duration change only when it saved.
    bool Save(TMilliseconds start, TMilliseconds end, TID3v1Tag tag = {})
    {
        Result = Engine.Cutter->SaveSegment(start, end, Output, tag);
        if (Result.Saved()) {
            Bytes = Result.Bytes;
            Duration = Result.DurationMs;
        }
        return Result.Saved();
    }
};

// The playing time of n frames of spf samples at 44.1 kHz as an analysis of the new file
// gives it: whole milliseconds, rounded up.
std::int64_t FramesMs(int n, int spf = 1152)
{
    return (static_cast<std::int64_t>(n) * spf * 1000 + 44100 - 1) / 44100;
}

// Byte ranges of the frames of a synthetic stream, to state what a cut must hold.
TBytes Slice(const TBytes& b, std::size_t from, std::size_t to)
{
    return TBytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

// Frames of 26.12 ms: frame 39 is the first starting at or after 1000 ms (at 1018.8 ms),
// frame 114 the last starting before 3000 ms (at 2978 ms; frame 115 starts at 3004 ms).
TEST_F(SaveSegment, WorkedExampleSkips39AndCopies76)
{
    TBytes audio = Frames44k(200);
    Load(audio);
    ASSERT_TRUE(Save(1000, 3000));
    EXPECT_EQ(Duration, 1986); // 76 frames: 1985.3 ms
    TBytes expected = Slice(audio, OffsetOfFrame44k(39), OffsetOfFrame44k(39 + 76));
    EXPECT_EQ(Bytes, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(ReadBytes(Output), expected);
}

TEST_F(SaveSegment, StartOnA24msBoundarySkipsExactly2Frames)
{
    TBytes audio;
    for (int i = 0; i < 10; ++i)
        audio = audio + Frame(Mpeg1Layer3At48k(), static_cast<std::uint8_t>(0x20 + i));
    Load(audio);
    ASSERT_TRUE(Save(48, 96));
    EXPECT_EQ(Duration, 48);
    EXPECT_EQ(ReadBytes(Output), Slice(audio, 2 * 288, 4 * 288));
}

TEST_F(SaveSegment, StartZeroCopiesFromTheFirstFrameAfterTheID3v2Tag)
{
    TBytes audio = Frames44k(10);
    Load(ID3v2Tag(257) + TBytes(100, 0) + audio + ID3v1Bytes("src", 1, 2));
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), audio); // no ID3v2, no source ID3v1
    EXPECT_EQ(Bytes, static_cast<std::int64_t>(audio.size()));
    EXPECT_EQ(Duration, FramesMs(10));
}

TEST_F(SaveSegment, EndNotAfterStartWritesOnlyTheTag)
{
    Load(Frames44k(10));
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    for (auto [start, end] : {std::pair{100, 100}, std::pair{200, 100}}) {
        ASSERT_TRUE(Save(start, end, tag));
        EXPECT_EQ(Bytes, 0);
        EXPECT_EQ(Duration, 0);
        EXPECT_EQ(ReadBytes(Output).size(), 128u);
    }
    ASSERT_TRUE(Save(0, 0));
    EXPECT_TRUE(ReadBytes(Output).empty());
}

TEST_F(SaveSegment, StartBeyondTheEndCopiesNothing)
{
    Load(Frames44k(10) + APEFooter() + ID3v1Bytes("src", 0, 0));
    ASSERT_TRUE(Save(100000, 200000));
    EXPECT_EQ(Bytes, 0);
    EXPECT_EQ(Duration, 0);
    EXPECT_TRUE(ReadBytes(Output).empty());
}

// Only a start above 0 skips; times are taken as numbers, never wrapped.
TEST_F(SaveSegment, NegativeStartAndExtremeTimes)
{
    TBytes audio = Frames44k(10);
    Load(audio);
    ASSERT_TRUE(Save(-50, 30)); // the frames starting before 30 ms: at 0 and 26.1 ms
    EXPECT_EQ(ReadBytes(Output), Slice(audio, 0, OffsetOfFrame44k(2)));
    EXPECT_EQ(Duration, FramesMs(2));
    ASSERT_TRUE(Save(INT32_MIN, INT32_MAX));
    EXPECT_EQ(ReadBytes(Output), audio);
    ASSERT_TRUE(Save(INT32_MAX, INT32_MIN));
    EXPECT_EQ(Bytes, 0);
    EXPECT_TRUE(ReadBytes(Output).empty());
    // Times are 64-bit: the widest span saturates instead of wrapping.
    ASSERT_TRUE(Save(INT64_MIN, INT64_MAX));
    EXPECT_EQ(ReadBytes(Output), audio);
    ASSERT_TRUE(Save(INT64_MAX, INT64_MIN));
    EXPECT_EQ(Bytes, 0);
    ASSERT_TRUE(Save(-1, INT64_MAX));
    EXPECT_EQ(ReadBytes(Output), audio);
}

// Plain cuts at the same points, side by side, take every frame exactly once: the one
// whose range holds its start time. Layer 2 at 48 kHz has frames of exactly 24 ms, so
// points on, just after and just before frame starts all occur.
TEST_F(SaveSegment, AdjacentPlainCutsNeitherRepeatNorLoseAFrame)
{
    const THeaderFields layer2At48k{3, 2, 9, 1, 0, false}; // 160 kbit/s: 480 bytes
    const std::size_t length = 480;
    TBytes audio;
    for (int i = 0; i < 150; ++i)
        audio = audio + Frame(layer2At48k, static_cast<std::uint8_t>(0x20 + i % 200));
    ASSERT_EQ(audio.size(), 150 * length);
    Load(audio);
    const std::vector<std::vector<TMilliseconds>> table = {
        {1010, 2010}, {12, 25}, {24, 48}, {23, 24, 25}, {1, 2}, {3599}, {1000, 2000, 3000},
    };
    for (const auto& points : table) {
        TBytes joined;
        TMilliseconds start = 0;
        for (std::size_t i = 0; i <= points.size(); ++i) {
            const TMilliseconds end = i < points.size() ? points[i] : 3600;
            ASSERT_TRUE(Save(start, end));
            const TBytes piece = ReadBytes(Output);
            // The piece holds the frames starting in [start, end): start rounded up to 24 ms.
            const std::size_t first = static_cast<std::size_t>((start + 23) / 24);
            const std::size_t after = static_cast<std::size_t>((end + 23) / 24);
            EXPECT_EQ(piece, Slice(audio, first * length, after * length))
                << ::testing::PrintToString(points) << " piece " << i;
            EXPECT_EQ(Duration, static_cast<std::int64_t>(after - first) * 24);
            joined = joined + piece;
            start = end;
        }
        EXPECT_EQ(joined, audio) << ::testing::PrintToString(points);
    }
}

TEST_F(SaveSegment, TagWithTrackEndsTheFile)
{
    TBytes audio = Frames44k(5);
    Load(audio);
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    std::memset(tag.Comment, 'c', 30);
    tag.Track = 5;
    tag.Genre = 255;
    ASSERT_TRUE(Save(0, 100000, tag));
    TBytes out = ReadBytes(Output);
    ASSERT_EQ(out.size(), audio.size() + 128);
    EXPECT_EQ(Slice(out, 0, audio.size()), audio);
    TID3v1Bytes written = ID3v1TagBytes(tag);
    EXPECT_EQ(Slice(out, audio.size(), out.size()), TBytes(written.begin(), written.end()));
    EXPECT_EQ(out[audio.size() + 125], 0);
    EXPECT_EQ(out[audio.size() + 126], 5);
    EXPECT_EQ(out.back(), 0xFF);
    EXPECT_EQ(Bytes, static_cast<std::int64_t>(audio.size())); // the tag is not counted
}

// Frames whose last bytes read "TAG" must not be overwritten by the new tag.
TEST_F(SaveSegment, TagIsAppendedEvenWhenTheAudioLooksLikeATag)
{
    TBytes audio = Frames44k(5);
    std::size_t fourFrames = OffsetOfFrame44k(4);
    std::memcpy(audio.data() + fourFrames - 128, "TAG", 3);
    Load(audio);
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    ASSERT_TRUE(Save(0, 100, tag)); // four frames
    TBytes out = ReadBytes(Output);
    ASSERT_EQ(out.size(), fourFrames + 128);
    EXPECT_EQ(Slice(out, 0, fourFrames), Slice(audio, 0, fourFrames));
}

TEST_F(SaveSegment, InfoFramesAreNeverCopiedAndCountNothing)
{
    const THeaderFields fields = Mpeg1Layer3();
    TBytes a = Frame(fields, 0x21), b = Frame(fields, 0x22), c = Frame(fields, 0x23);
    Load(MarkerFrame(fields, "Info") + a + MarkerFrame(fields, "Xing") + b + MarkerFrame(fields, "VBRI") + c);
    EXPECT_TRUE(Engine.Info().XingHeader);
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), a + b + c);
    EXPECT_EQ(Duration, FramesMs(3));
    // Time 0 is the first audio frame: a start of one frame skips just a.
    ASSERT_TRUE(Save(26, 100000));
    EXPECT_EQ(ReadBytes(Output), b + c);
}

TEST_F(SaveSegment, JunkOfOddLengthBetweenFramesIsNotCopied)
{
    const THeaderFields fields = Mpeg1Layer3();
    TBytes a = Frame(fields, 0x21), b = Frame(fields, 0x22), c = Frame(fields, 0x23), d = Frame(fields, 0x24);
    // Junk with stray 0xFF bytes and a fake header whose "frame" is not followed by one.
    TBytes junk = {0x01, 0xFF, 0x02, 0xFF, 0xFB, 0x90, 0x00, 0x05, 0xFF};
    Load(a + b + junk + c + d);
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), a + b + c + d);
    EXPECT_EQ(Bytes, 4 * 417);
}

TEST_F(SaveSegment, TruncatedLastFrameIsLeftOut)
{
    TBytes audio = Frames44k(6);
    TBytes cutOff = Slice(audio, 0, audio.size() - 100);
    for (const TBytes& tail : {TBytes{}, ID3v1Bytes("src", 0, 0)}) {
        Load(cutOff + tail);
        TID3v1Tag tag{};
        std::memcpy(tag.Header, "TAG", 3);
        ASSERT_TRUE(Save(0, 100000, tag));
        TBytes out = ReadBytes(Output);
        EXPECT_EQ(Slice(out, 0, out.size() - 128), Slice(audio, 0, OffsetOfFrame44k(5)));
        EXPECT_EQ(Bytes, static_cast<std::int64_t>(OffsetOfFrame44k(5)));
        EXPECT_EQ(Duration, FramesMs(5));
    }
}

TEST_F(SaveSegment, ID3v2TagInsideTheAudioIsSteppedOver)
{
    TBytes first = Frames44k(3), second = Frames44k(4);
    TBytes inner = ID3v2Tag(300);
    inner[20] = 0xFF; // tag bytes that look like a header must not be taken
    inner[21] = 0xFB;
    inner[22] = 0x90;
    Load(first + inner + second);
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), first + second);
}

TEST_F(SaveSegment, ApeItemsBeforeTheFooterAreNotCopied)
{
    TBytes audio = Frames44k(4);
    TBytes items(90, 0x33);
    items[7] = 0xFF;
    items[8] = 0xFB;
    Load(audio + items + APEFooter() + ID3v1Bytes("src", 0, 0));
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), audio);
}

TEST_F(SaveSegment, Layer1FramesStayInStep)
{
    const THeaderFields fields{3, 1, 1, 0, 0, false}; // 32 bytes each
    TBytes audio;
    for (int i = 0; i < 50; ++i)
        audio = audio + Frame(fields, static_cast<std::uint8_t>(0x30 + i % 10));
    Load(audio);
    EXPECT_EQ(Engine.Info().FrameLength, 32);
    ASSERT_TRUE(Save(0, 100000));
    EXPECT_EQ(ReadBytes(Output), audio);
    EXPECT_EQ(Duration, FramesMs(50, 384));
}

TEST_F(SaveSegment, OutValuesUntouchedWhenRefused)
{
    EXPECT_FALSE(Save(0, 1000)); // nothing analysed
    EXPECT_EQ(Result.Refusal, TSaveRefusal::NoValidFile);
    Engine.Analyse(Dir.Write("bad.mp3", TBytes(100, 0)));
    EXPECT_FALSE(Save(0, 1000)); // not valid
    EXPECT_EQ(Result.Refusal, TSaveRefusal::NoValidFile);
    EXPECT_EQ(Result.Reason, "\"" + Dir.Path("bad.mp3") + "\" is not a valid MP3 file (no MPEG audio frames found)");
    Load(Frames44k(3));
    ASSERT_EQ(::unlink(Source.c_str()), 0);
    EXPECT_FALSE(Save(0, 1000)); // the analysed file is gone
    EXPECT_EQ(Result.Refusal, TSaveRefusal::SourceGone);
    EXPECT_EQ(Result.Reason, "\"" + Source + "\" is gone since it was analysed");
    EXPECT_EQ(Bytes, -1);
    EXPECT_EQ(Duration, -1);
    EXPECT_FALSE(Exists(Output));
}

// Every step moves forward: hostile bytes end the walk instead of hanging it.
TEST_F(SaveSegment, HostileStreamsEnd)
{
    TBytes start = Frames44k(2);
    TBytes ffRun(20000, 0xFF);
    TBytes headersOnly = Repeat(HeaderBytes(Mpeg1Layer3()), 3000);
    TBytes id3Chain = Repeat(TBytes{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0}, 500);
    TBytes hugeId3 = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    for (const TBytes& rest : {ffRun, headersOnly, id3Chain, hugeId3 + Frames44k(3)}) {
        Load(start + rest);
        ASSERT_TRUE(Save(0, 1000000));
        EXPECT_GE(Bytes, static_cast<std::int64_t>(start.size()));
        ASSERT_TRUE(Save(500000, 1000000));
        EXPECT_EQ(Bytes, 0);
    }
}

} // namespace
