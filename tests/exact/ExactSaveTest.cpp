// The exact cut through the engine's own analysis and save: one time base, the gapless
// timeline, from the analysis' length to the saved file's samples and the preview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "../engine/FakePlayer.h"
#include "ExactFixture.h"
#include "GaplessDecode.h"
#include "Layer3SideInfo.h"
#include "Mp3Analysis.h"
#include "Mp3Cutter.h"
#include "SaveSegment.h"

namespace {

struct TLengthCase {
    const char* File;
    std::int64_t Samples;
    int Delay;
    int Padding;
    TMilliseconds DurationMs;
};

TEST(ExactTimeline, AnalysisLengthIsWhatGaplessPlayersPlay)
{
    for (const TLengthCase& c : {
             TLengthCase{"cbr128_stereo_44k_tag.mp3", 132300, 576, 756, 3000},
             TLengthCase{"mpeg25_mono_8k.mp3", 17280, 0, 0, 2160}, // no LAME tag: every sample
             TLengthCase{"vbr_mono_22k_id3v2.mp3", 44100, 576, 828, 2000},
             TLengthCase{"ex_ffmpeg_shine_32k.mp3", 63983, 0, 0, 2000}, // 1999.47 ms, rounded up
         }) {
        SCOPED_TRACE(c.File);
        const TMp3Analysis info = AnalyseMp3File(FixturePath(c.File));
        ASSERT_TRUE(info.Valid);
        EXPECT_EQ(info.Timeline.Samples, c.Samples);
        EXPECT_EQ(info.Timeline.EncoderDelay, c.Delay);
        EXPECT_EQ(info.Timeline.EncoderPadding, c.Padding);
        EXPECT_EQ(info.DurationMs, c.DurationMs);
        EXPECT_EQ(DecodeGapless(info.FileName).Frames(), c.Samples);
    }
}

// Decodes out and expects exactly the source's samples of [first, end).
void ExpectSamples(const std::string& source, const std::string& out, std::int64_t first,
                   std::int64_t end)
{
    const TGaplessDecode whole = DecodeGapless(source);
    const TGaplessDecode cut = DecodeGapless(out);
    ASSERT_EQ(cut.Frames(), end - first);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < cut.Samples.size(); ++i)
        wrong += std::abs(cut.Samples[i] - whole.Samples[static_cast<std::size_t>(first * whole.Channels) + i]) > 1;
    EXPECT_EQ(wrong, 0u);
}

TEST(ExactSave, CutsTheMillisecondsOfTheTimeline)
{
    TScratchFolder dir;
    const std::string path = FixturePath("cbr128_stereo_44k_tag.mp3");
    const TMp3Analysis info = AnalyseMp3File(path);
    const std::string out = dir.Path("cut.mp3");
    const TSaveResult saved = SaveSegment(info, 1001, 2002, out, info.Tag, {}, TCutMode::Exact);
    ASSERT_TRUE(saved.Saved()) << saved.Reason;
    EXPECT_EQ(saved.DurationMs, 1001);
    const TBytes written = ReadFileBytes(out);
    EXPECT_EQ(saved.Bytes, static_cast<std::int64_t>(written.size()) - 128); // all before the tag
    const TBytes source = ReadFileBytes(path);
    EXPECT_EQ(TBytes(written.end() - 128, written.end()), TBytes(source.end() - 128, source.end()));
    // Time t ms is sample floor(t × 44100 / 1000).
    ExpectSamples(path, out, 44144, 88288);
}

// The "bytes" field of the header frame of a file that starts with it.
std::uint32_t HeaderFrameBytes(const TBytes& file)
{
    const TFrameHeader h = TFrameHeader::Decode(file.data());
    const std::size_t at = static_cast<std::size_t>(4 + SideInfoSize(h) + 8 + 4);
    return (std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) | (std::uint32_t{file[at + 2]} << 8) | file[at + 3];
}

TEST(ExactSave, AShortCutBeforeAnID3v1TagKeepsItsByteCountCloseToTheFileSize)
{
    // ffmpeg drops the frame count (and so the gapless trim) of a file that runs on more
    // than a sixteenth past the header frame's byte count; the ID3v1 tag counts too.
    TScratchFolder dir;
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    for (const char* file : {"ex_v6_mono_8k.mp3", "mpeg25_mono_8k.mp3", "ex_cbr24_stereo_8k.mp3",
                             "cbr128_stereo_44k_tag.mp3", "ex_v9_mono_48k.mp3"}) {
        const TMp3Analysis info = AnalyseMp3File(FixturePath(file));
        for (auto [start, end] : {std::pair<TMilliseconds, TMilliseconds>{0, 1}, {500, 501}, {300, 700},
                                  {info.DurationMs - 2, info.DurationMs}}) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(start) + "-" + std::to_string(end));
            const std::string out = dir.Path("short.mp3");
            ASSERT_TRUE(SaveSegment(info, start, end, out, tag, {}, TCutMode::Exact).Saved());
            const TBytes written = ReadFileBytes(out);
            const std::int64_t past = static_cast<std::int64_t>(written.size()) - 4 - HeaderFrameBytes(written);
            EXPECT_EQ(past, 124);
            EXPECT_LE(past, HeaderFrameBytes(written) / 16);
            ExpectSamples(info.FileName, out, info.Timeline.SampleAt(start), info.Timeline.SampleAt(end));
        }
    }
}

TEST(ExactSave, FromZeroToTheLengthIsTheWholeTimeline)
{
    TScratchFolder dir;
    for (const char* file : {"cbr128_stereo_44k_tag.mp3", "mpeg25_mono_8k.mp3", "ex_ffmpeg_shine_32k.mp3",
                             "ex_v9_mono_48k.mp3", "vbr_mono_22k_id3v2.mp3"}) {
        SCOPED_TRACE(file);
        const TMp3Analysis info = AnalyseMp3File(FixturePath(file));
        const std::string out = dir.Path("whole.mp3");
        const TSaveResult saved = SaveSegment(info, 0, info.DurationMs, out, {}, {}, TCutMode::Exact);
        ASSERT_TRUE(saved.Saved()) << saved.Reason;
        EXPECT_EQ(saved.DurationMs, info.DurationMs);
        ExpectSamples(info.FileName, out, 0, info.Timeline.Samples);
        // Beyond the ends the cut is clipped to the file.
        const TSaveResult wider = SaveSegment(info, -500, info.DurationMs + 500, dir.Path("wider.mp3"), {}, {}, TCutMode::Exact);
        EXPECT_EQ(wider.DurationMs, info.DurationMs);
        EXPECT_EQ(ReadFileBytes(dir.Path("wider.mp3")), ReadFileBytes(out));
    }
}

TEST(ExactSave, LayerTwoIsAlwaysCutPlainly)
{
    TScratchFolder dir;
    const TMp3Analysis info = AnalyseMp3File(FixturePath("layer2_stereo_44k.mp2"));
    ASSERT_EQ(info.Layer, 2);
    const TSaveResult exact = SaveSegment(info, 500, 1500, dir.Path("exact.mp2"), {}, {}, TCutMode::Exact);
    const TSaveResult plain = SaveSegment(info, 500, 1500, dir.Path("plain.mp2"), {}, {}, TCutMode::Plain);
    ASSERT_TRUE(exact.Saved() && plain.Saved());
    EXPECT_EQ(ReadFileBytes(dir.Path("exact.mp2")), ReadFileBytes(dir.Path("plain.mp2")));
    EXPECT_EQ(exact.Bytes, plain.Bytes);
    EXPECT_EQ(exact.DurationMs, plain.DurationMs);
}

TEST(ExactPreview, PlaysTheTimelineShiftedByWhatGaplessPlayersSkip)
{
    TFakePlayer::TState state;
    TMp3Cutter cutter(std::make_unique<TFakePlayer>(state));
    cutter.AnalyseFile(FixturePath("cbr128_stereo_44k_tag.mp3"));
    // 576 + 529 samples at 44100 Hz: 25.06 ms of the stream are not in the timeline.
    ASSERT_TRUE(cutter.PlayRange(1000, 5000));
    EXPECT_EQ(state.Position, 1026);
    EXPECT_EQ(state.EndPos, 3026); // the timeline's end, not the padding behind it
    state.Position = 1525;
    EXPECT_EQ(cutter.PlayPosition(), 1500);

    // Without a LAME tag the stream is the timeline.
    cutter.AnalyseFile(FixturePath("mpeg25_mono_8k.mp3"));
    ASSERT_TRUE(cutter.PlayRange(100, 900));
    EXPECT_EQ(state.Position, 100);
    EXPECT_EQ(state.EndPos, 900);
}

} // namespace
