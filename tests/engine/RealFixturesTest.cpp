// Encoder output: the analysis and the cut against what lame/ffmpeg wrote and what
// libmpg123 decodes.
#include <gtest/gtest.h>

#include <cstring>
#include <mpg123.h>

#include "AnalysedCensus.h"
#include "FrameHeader.h"
#include "Mp3Bytes.h"

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(TESSARY_FIXTURES) + "/" + name;
}

// Frames libmpg123 finds by decoding the whole stream (-1 when it cannot open it).
long Mpg123Frames(const std::string& path)
{
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh)
        return -1;
    mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    long frames = -1;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        if (mpg123_scan(mh) == MPG123_OK)
            frames = static_cast<long>(mpg123_framelength(mh));
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return frames;
}

struct TFixtureCase {
    const char* File;
    double Version;
    int Layer;
    int SampleRate;
    bool Mono;
    bool Xing;
    bool HasID3v2;
    int ID3v1Size;
    int AudioFrames;
};

class RealFixture : public ::testing::TestWithParam<TFixtureCase> {
protected:
    static void SetUpTestSuite() { mpg123_init(); }
    TTempDir Dir;
    TTestCutter Engine;
};

TEST_P(RealFixture, Analysis)
{
    const TFixtureCase& c = GetParam();
    Engine.Analyse(FixturePath(c.File));
    const TMp3Analysis& info = Engine.Info();
    ASSERT_TRUE(info.Valid);
    EXPECT_EQ(info.MpegVersion, c.Version);
    EXPECT_EQ(info.Layer, c.Layer);
    EXPECT_EQ(info.SampleRate, c.SampleRate);
    EXPECT_EQ(info.Mono, c.Mono);
    EXPECT_EQ(info.XingHeader, c.Xing);
    EXPECT_EQ(info.ID3v2Size > 0, c.HasID3v2);
    EXPECT_EQ(info.ID3v1Size, c.ID3v1Size);
    EXPECT_EQ(info.APESize, 0);

    TFrameCensus census = CountFrames(info);
    EXPECT_EQ(census.AudioFrames, c.AudioFrames);
    EXPECT_EQ(census.AudioFrames, Mpg123Frames(FixturePath(c.File)));
    EXPECT_EQ(census.InfoFrames, c.Xing ? 1 : 0);
}

TEST_P(RealFixture, CutFromZeroToTheLengthCopiesEveryAudioFrame)
{
    const TFixtureCase& c = GetParam();
    Engine.Analyse(FixturePath(c.File));
    TFrameCensus census = CountFrames(Engine.Info());
    // The length is the gapless timeline's; a plain cut counts whole frames, so its end
    // is the summed frame time, rounded up.
    EXPECT_EQ(Engine.Info().DurationMs, Engine.Info().Timeline.DurationMs());
    std::string out = Dir.Path("cut.mp3");
    const TSaveResult saved =
        Engine.Cutter->SaveSegment(0, census.WholeMsRoundedUp(), out, Engine.Info().Tag);
    ASSERT_TRUE(saved.Saved()) << saved.Reason;
    const std::int64_t bytes = saved.Bytes;
    EXPECT_EQ(bytes, census.AudioBytes);
    EXPECT_EQ(saved.DurationMs, census.WholeMsRoundedUp()); // as the new file's analysis gives it
    EXPECT_EQ(static_cast<std::int64_t>(ReadBytes(out).size()), bytes + c.ID3v1Size);

    // The new file is a clean stream of the same audio frames and no header frame.
    TTestCutter again;
    again.Analyse(out);
    ASSERT_TRUE(again.Info().Valid);
    EXPECT_FALSE(again.Info().XingHeader);
    EXPECT_EQ(again.Info().ID3v2Size, 0);
    TFrameCensus cut = CountFrames(again.Info());
    EXPECT_EQ(cut.AudioFrames, c.AudioFrames);
    EXPECT_EQ(cut.InfoFrames, 0);
    EXPECT_EQ(Mpg123Frames(out), c.AudioFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealFixture,
    ::testing::Values(
        TFixtureCase{"cbr128_stereo_44k_tag.mp3", 1.0, 3, 44100, false, true, false, 128, 116},
        TFixtureCase{"cbr128_stereo_44k_notag.mp3", 1.0, 3, 44100, false, true, false, 0, 116},
        TFixtureCase{"vbr_mono_22k_id3v2.mp3", 2.0, 3, 22050, true, true, true, 0, 79},
        TFixtureCase{"mpeg25_mono_8k.mp3", 2.5, 3, 8000, true, false, false, 0, 30}, // frames too small for an Info tag,
        TFixtureCase{"cbr96_stereo_48k.mp3", 1.0, 3, 48000, false, true, false, 0, 85},
        TFixtureCase{"layer2_stereo_44k.mp2", 1.0, 2, 44100, false, false, false, 0, 115},
        TFixtureCase{"crc_mono_32k.mp3", 1.0, 3, 32000, true, true, false, 0, 29}),
    [](const auto& info) {
        std::string name = info.param.File;
        return name.substr(0, name.find('.'));
    });

TEST(RealFixtureTag, ReadsTheLameTag)
{
    TTestCutter engine;
    engine.Analyse(FixturePath("cbr128_stereo_44k_tag.mp3"));
    const TID3v1Tag& tag = engine.Info().Tag;
    ASSERT_EQ(engine.Info().ID3v1Size, 128);
    EXPECT_STREQ(std::string(tag.Title, 30).c_str(), "Tone Title");
    EXPECT_STREQ(std::string(tag.Artist, 30).c_str(), "Tessary Test");
    EXPECT_STREQ(std::string(tag.Album, 30).c_str(), "Fixtures");
    EXPECT_EQ(std::string(tag.Year, 4), "2026");
    EXPECT_STREQ(std::string(tag.Comment, 30).c_str(), "a comment");
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.Genre, 12);
    EXPECT_EQ(engine.Info().Bitrate, 128);
}

TEST(RealFixtureCut, MiddleOf48kFileFallsOnFrameBoundaries)
{
    TTempDir dir;
    TTestCutter engine;
    std::string source = FixturePath("cbr96_stereo_48k.mp3");
    engine.Analyse(source);
    const TSaveResult saved = engine.Cutter->SaveSegment(48, 48 + 240, dir.Path("cut.mp3"), TID3v1Tag{});
    ASSERT_TRUE(saved.Saved());
    EXPECT_EQ(saved.DurationMs, 240);
    const std::int64_t bytes = saved.Bytes;
    // The third audio frame onwards: the Info frame, then two audio frames are skipped.
    const TMp3Analysis& info = engine.Info();
    TBytes src = ReadBytes(source);
    std::size_t at = static_cast<std::size_t>(info.ID3v2Size + info.ZeroPadding);
    for (int i = 0; i < 3; ++i)
        at += static_cast<std::size_t>(TFrameHeader::Decode(src.data() + at).FrameLength);
    TBytes out = ReadBytes(dir.Path("cut.mp3"));
    ASSERT_EQ(static_cast<std::int64_t>(out.size()), bytes);
    EXPECT_EQ(TBytes(src.begin() + static_cast<std::ptrdiff_t>(at),
                     src.begin() + static_cast<std::ptrdiff_t>(at + out.size())),
              out);
}

} // namespace
