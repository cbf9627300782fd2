// Files whose audio does not start right after the leading tag: junk before the first frame
// (a broken download, a crashed tag editor, a stream capture), several ID3v2 tags in a row,
// a damaged first frame. Built from a real LAME frame sequence; libmpg123 is the judge of
// how much audio the file holds, and a cut of the whole file must hold exactly the frames
// found.
#include <gtest/gtest.h>

#include <mpg123.h>

#include <random>

#include "FrameHeader.h"
#include "Mp3Bytes.h"
#include "SaveSegment.h"

namespace {

// The audio frames of a LAME file (its "Info" frame left out), one byte string each.
std::vector<TBytes> LameFrames()
{
    const TBytes file = ReadBytes(std::string(TESSARY_FIXTURES) + "/cbr128_stereo_44k_notag.mp3");
    std::vector<TBytes> frames;
    for (std::size_t at = 0; at + 4 <= file.size();) {
        const TFrameHeader h = TFrameHeader::Decode(file.data() + at);
        if (!h.Valid || at + h.FrameLength > file.size())
            break;
        frames.emplace_back(file.begin() + at, file.begin() + at + h.FrameLength);
        at += h.FrameLength;
    }
    frames.erase(frames.begin()); // the "Info" frame
    return frames;
}

TBytes Joined(const std::vector<TBytes>& frames, std::size_t from = 0)
{
    TBytes out;
    for (std::size_t i = from; i < frames.size(); ++i)
        out = out + frames[i];
    return out;
}

// Random bytes with 0xFF bytes and lone frame headers (each not followed by another where
// its length ends) strewn in, as junk that a byte-by-byte search would stumble on.
TBytes Junk(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    TBytes junk(n);
    for (auto& b : junk)
        b = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i + 1 < n; i += 37)
        junk[i] = 0xFF;
    const TBytes header = HeaderBytes(Mpeg1Layer3());
    for (std::size_t i = 5; i + header.size() + 8 < n; i += 211)
        std::copy(header.begin(), header.end(), junk.begin() + static_cast<std::ptrdiff_t>(i));
    // Nothing of the junk may join the first frame into a header of its own.
    if (n >= 4)
        std::fill(junk.end() - 4, junk.end(), 0x00);
    else
        std::fill(junk.begin(), junk.end(), 0x00);
    junk[0] = n > 1 ? 0x42 : 0x00;
    return junk;
}

TBytes ID3v24TagWithFooter(std::uint32_t bodySize)
{
    TBytes tag = ID3v2Tag(bodySize);
    tag[3] = 4;
    tag[5] = 0x10;
    TBytes footer(tag.begin(), tag.begin() + 10);
    std::copy_n("3DI", 3, footer.begin());
    return tag + footer;
}

// What libmpg123 plays of the file, in samples per channel, configured as the player is:
// no gapless trimming, any amount of junk stepped over.
std::int64_t Mpg123Samples(const std::string& path)
{
    mpg123_init();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(mh, MPG123_RESYNC_LIMIT, -1, 0);
    std::int64_t samples = -1;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(mh, &rate, &channels, &encoding);
        std::vector<unsigned char> buffer(1 << 16);
        std::int64_t bytes = 0;
        for (;;) {
            std::size_t done = 0;
            const int result = mpg123_read(mh, buffer.data(), buffer.size(), &done);
            bytes += static_cast<std::int64_t>(done);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
        samples = bytes / (channels * mpg123_encsize(encoding));
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return samples;
}

struct TLeadCase {
    const char* Name;
    TBytes Lead;           // everything before the first audio frame found
    std::int64_t ID3v2Size;
    std::size_t FirstFrame; // index of the first LAME frame in the file
    TBytes Damaged;         // stands in for the frames before it
};

class JunkBeforeAudio : public ::testing::Test {
protected:
    TTempDir Dir;
    std::vector<TBytes> Frames = LameFrames();
};

TEST_F(JunkBeforeAudio, TheAudioStartsAtTheFirstConfirmedFrame)
{
    ASSERT_EQ(Frames.size(), 116u);
    TBytes damagedFirst = Frames[0];
    damagedFirst[2] |= 0x0C; // reserved sample rate: the first header is no header
    TBytes cutShort(Frames[0].begin(), Frames[0].begin() + 200); // spliced: half a frame

    const TBytes tag = ID3v2Tag(300);
    const TLeadCase cases[] = {
        {"1 byte of junk", Junk(1, 1), 0, 0, {}},
        {"a run of 0xFF bytes", TBytes(300000, 0xFF) + TBytes(2, 0), 0, 0, {}},
        {"3 bytes of junk", Junk(3, 2), 0, 0, {}},
        {"417 bytes of junk", Junk(417, 3), 0, 0, {}},
        {"5000 bytes of junk", Junk(5000, 4), 0, 0, {}},
        {"a tag, zeros, then 417 bytes of junk", tag + TBytes(64, 0) + Junk(417, 5), 310, 0, {}},
        {"two ID3v2 tags in a row", tag + ID3v2Tag(50), 310 + 60, 0, {}},
        {"three ID3v2 tags, one with a footer, padding between",
         tag + ID3v24TagWithFooter(40) + TBytes(20, 0) + ID3v2Tag(7), 310 + 60 + 20 + 17, 0, {}},
        {"a damaged first frame", {}, 0, 1, damagedFirst},
        {"half a first frame", tag, 310, 1, cutShort},
    };
    for (const TLeadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes bytes = c.Lead + c.Damaged + Joined(Frames, c.FirstFrame);
        const std::string path = Dir.Write("in.mp3", bytes);
        const TMp3Analysis info = AnalyseMp3File(path);
        ASSERT_TRUE(info.Valid);
        const auto first = static_cast<std::int64_t>(c.Lead.size() + c.Damaged.size());
        EXPECT_EQ(info.AudioStart(), first);
        EXPECT_EQ(info.ID3v2Size, c.ID3v2Size);
        EXPECT_EQ(info.ZeroPadding, first - c.ID3v2Size);
        EXPECT_EQ(info.Bitrate, 128);
        EXPECT_EQ(info.SampleRate, 44100);

        const std::size_t frames = Frames.size() - c.FirstFrame;
        EXPECT_EQ(info.AudioFrames, static_cast<std::int64_t>(frames));
        // Rounded up, so that a cut to it holds every sample.
        EXPECT_EQ(info.DurationMs, (Mpg123Samples(path) * 1000 + 44099) / 44100);

        const TSaveResult saved = SaveSegment(info, 0, info.DurationMs, Dir.Path("all.mp3"), {});
        ASSERT_TRUE(saved.Saved()) << saved.Reason;
        EXPECT_EQ(ReadBytes(Dir.Path("all.mp3")), Joined(Frames, c.FirstFrame));
    }
}

TEST_F(JunkBeforeAudio, WhatHoldsNoRunOfFramesStaysInvalid)
{
    std::mt19937 random(7);
    TBytes noise(100000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    // Two agreeing frames in a row are not enough where the audio is searched for.
    const TBytes pair = Frame(Mpeg1Layer3()) + Frame(Mpeg1Layer3());
    const struct {
        const char* Name;
        TBytes Bytes;
    } cases[] = {
        {"random bytes", noise},
        {"zeros", TBytes(1 << 20, 0)},
        {"a tag and zeros", ID3v2Tag(30) + TBytes(5000, 0)},
        {"junk with lone headers", Junk(20000, 9)},
        {"junk, then two frames, then junk", Junk(500, 10) + pair + Junk(500, 11)},
    };
    for (const auto& c : cases) {
        const TMp3Analysis info = AnalyseMp3File(Dir.Write("in.mp3", c.Bytes));
        EXPECT_FALSE(info.Valid) << c.Name;
    }
    EXPECT_FALSE(AnalyseMp3File(std::string(TESSARY_FIXTURES) + "/wav_renamed.mp3").Valid);
}

// A search that reaches the end of the audio with a shorter chain still finds it.
TEST_F(JunkBeforeAudio, TwoFramesEndingTheAudioAreEnough)
{
    const TBytes bytes = Junk(300, 12) + Frames[0] + Frames[1] + ID3v1Bytes("t", 1, 2);
    const TMp3Analysis info = AnalyseMp3File(Dir.Write("in.mp3", bytes));
    ASSERT_TRUE(info.Valid);
    EXPECT_EQ(info.AudioStart(), 300);
    EXPECT_EQ(info.AudioFrames, 2);
}

} // namespace

namespace {

// A tag in the middle of the audio is stepped over only when it is well formed and a frame
// (or the end of the audio) follows it; anything else that starts with "ID3" is junk, and
// the audio after it counts and is cut as libmpg123 plays it.
TEST_F(JunkBeforeAudio, OnlyAWholeTagInsideTheAudioIsSteppedOver)
{
    const std::size_t half = Frames.size() / 2;
    const std::vector<TBytes> firstHalf(Frames.begin(), Frames.begin() + static_cast<std::ptrdiff_t>(half));
    const TBytes front = Joined(firstHalf), back = Joined(Frames, half);
    const TBytes stray = {'I', 'D', '3', 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    TBytes strayVersion13 = stray;
    strayVersion13[3] = 13;
    TBytes tooLong = ID3v2Tag(300); // claims 300 bytes but holds 100: frames start inside it
    tooLong.resize(110);
    const struct {
        const char* Name;
        TBytes Between; // stands between the two halves of the audio
        TBytes After;   // stands after the audio
        // libmpg123 believes a well-formed header's size and loses the frame it ends in;
        // the cut, holding every frame, is still judged by it.
        bool PlayedWhole = true;
    } cases[] = {
        {"a stray header", stray, {}},
        {"a stray header of version 13", strayVersion13, {}},
        {"a stray header twice", stray + stray, {}},
        {"a header whose size ends inside a frame", tooLong, {}, false},
        {"a whole tag", ID3v2Tag(300), {}},
        {"a whole tag, then zeros", ID3v2Tag(300) + TBytes(40, 0), {}},
        {"a whole tag ending the audio", {}, ID3v2Tag(50)},
        {"a stray header ending the audio", {}, stray},
        {"a run of 0xFF bytes", TBytes(300000, 0xFF), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Dir.Write("in.mp3", front + c.Between + back + c.After);
        const TMp3Analysis info = AnalyseMp3File(path);
        ASSERT_TRUE(info.Valid);
        EXPECT_EQ(info.AudioFrames, static_cast<std::int64_t>(Frames.size()));
        const std::int64_t samples = static_cast<std::int64_t>(Frames.size()) * 1152;
        if (c.PlayedWhole) {
            EXPECT_EQ(Mpg123Samples(path), samples);
        }
        EXPECT_EQ(info.DurationMs, (samples * 1000 + 44099) / 44100);

        const TSaveResult saved = SaveSegment(info, 0, info.DurationMs, Dir.Path("all.mp3"), {});
        ASSERT_TRUE(saved.Saved()) << saved.Reason;
        EXPECT_EQ(ReadBytes(Dir.Path("all.mp3")), front + back);
        EXPECT_EQ(Mpg123Samples(Dir.Path("all.mp3")), samples);
    }
}

} // namespace
