/*
 * Drives TFrameHeader::Decode with four-byte headers, built by HeaderBytes or written out. It
 * checks the decoded version, layer, bitrate, sample rate, frame length and duration against table
 * values, and that bytes with incomplete sync or reserved values decode as not Valid. It then
 * checks which fields AgreesWith compares and where IsInfoFrame accepts an info-frame marker.
 * Last, it checks HeaderLike, which copies a header's format and sets a chosen bitrate index.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FrameHeader.h"
#include "Mp3Bytes.h"

namespace {

// One decode case: the header bytes and every value Decode must give, with Name used as the suffix
// of the parameterized test.
struct THeaderCase {
    const char* Name;
    TBytes Bytes;
    double Version;
    int Layer;
    int Bitrate;
    int SampleRate;
    int SamplesPerFrame;
    int FrameLength;
    // Samples per frame times 1000 over the sample rate, e.g. 1152 * 1000 / 32000 = 36 ms.
    double DurationMs;
};

class FrameHeaderDecode : public ::testing::TestWithParam<THeaderCase> {};

TEST_P(FrameHeaderDecode, GivesTableValuesAndLength)
{
    const THeaderCase& c = GetParam();
    TFrameHeader h = TFrameHeader::Decode(c.Bytes.data());
    ASSERT_TRUE(h.Valid);
    EXPECT_EQ(h.MpegVersion, c.Version);
    EXPECT_EQ(h.Layer, c.Layer);
    EXPECT_EQ(h.Bitrate, c.Bitrate);
    EXPECT_EQ(h.SampleRate, c.SampleRate);
    EXPECT_EQ(h.SamplesPerFrame, c.SamplesPerFrame);
    EXPECT_EQ(h.FrameLength, c.FrameLength);
    // Compared within a tolerance because values such as 1152000 / 44100 are not whole
    // milliseconds.
    EXPECT_NEAR(h.DurationMs(), c.DurationMs, 1e-9);
}

// Expected lengths are a coefficient times bitrate over sample rate, truncated, plus padding. For
// MPEG 1 layer 3, 144 * 128000 / 44100 = 417.96 gives 417, or 418 padded. MPEG 2 and 2.5 layer 3
// use 72: 72 * 64000 / 22050 = 208.98 gives 208. MPEG 2 layer 2 at 160 kbit/s and 16 kHz gives
// 1440 + 1 = 1441 padded, so the 8 kHz case gives 144 * 160000 / 8000 + 1 = 2881.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameHeaderDecode,
    ::testing::Values(
        THeaderCase{"mpeg1_l3_128_44k", HeaderBytes({3, 3, 9, 0, 0, false}), 1.0, 3, 128, 44100, 1152, 417, 1152000.0 / 44100},
        THeaderCase{"mpeg1_l3_128_44k_padded", HeaderBytes({3, 3, 9, 0, 1, false}), 1.0, 3, 128, 44100, 1152, 418, 1152000.0 / 44100},
        THeaderCase{"mpeg2_l3_64_22k", HeaderBytes({2, 3, 8, 0, 0, true}), 2.0, 3, 64, 22050, 576, 208, 576000.0 / 22050},
        THeaderCase{"mpeg1_l3_320_32k", HeaderBytes({3, 3, 14, 2, 0, false}), 1.0, 3, 320, 32000, 1152, 1440, 36.0},
        THeaderCase{"mpeg25_l3_64_11k", HeaderBytes({0, 3, 8, 0, 0, false}), 2.5, 3, 64, 11025, 576, 417, 576000.0 / 11025},
        THeaderCase{"mpeg25_l3_16_8k", HeaderBytes({0, 3, 2, 2, 0, true}), 2.5, 3, 16, 8000, 576, 144, 72.0},
        THeaderCase{"mpeg1_l3_96_48k", HeaderBytes({3, 3, 7, 1, 0, false}), 1.0, 3, 96, 48000, 1152, 288, 24.0},
        // Layer 1 counts in four-byte slots: (trunc(12 * 32000 / 44100) + padding) * 4.
        THeaderCase{"mpeg1_l1_32_44k", HeaderBytes({3, 1, 1, 0, 0, false}), 1.0, 1, 32, 44100, 384, 32, 384000.0 / 44100},
        THeaderCase{"mpeg1_l1_32_44k_padded", HeaderBytes({3, 1, 1, 0, 1, false}), 1.0, 1, 32, 44100, 384, 36, 384000.0 / 44100},
        THeaderCase{"mpeg1_l1_448_48k", HeaderBytes({3, 1, 14, 1, 0, false}), 1.0, 1, 448, 48000, 384, 448, 8.0},
        THeaderCase{"mpeg2_l1_256_24k", HeaderBytes({2, 1, 14, 1, 0, false}), 2.0, 1, 256, 24000, 384, 512, 16.0},
        THeaderCase{"mpeg1_l2_384_48k", HeaderBytes({3, 2, 14, 1, 0, false}), 1.0, 2, 384, 48000, 1152, 1152, 24.0},
        THeaderCase{"mpeg2_l2_160_16k", HeaderBytes({2, 2, 14, 2, 1, false}), 2.0, 2, 160, 16000, 1152, 1441, 72.0},
        // The longest frame any header describes.
        THeaderCase{"mpeg25_l2_160_8k_padded", HeaderBytes({0, 2, 14, 2, 1, false}), 2.5, 2, 160, 8000, 1152, MaxFrameLength, 144.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameHeader, MonoOnlyForSingleChannelMode)
{
    for (int mode = 0; mode < 4; ++mode) {
        TBytes b = HeaderBytes(Mpeg1Layer3());
        // Writing mode << 6 sets the two channel-mode bits at the top of the fourth byte and
        // clears the rest. Only mode 3, single channel, must decode as Mono.
        b[3] = static_cast<std::uint8_t>(mode << 6);
        EXPECT_EQ(TFrameHeader::Decode(b.data()).Mono, mode == 3) << "channel mode " << mode;
    }
}

TEST(FrameHeader, FirstByteMustBeFF)
{
    TBytes b = HeaderBytes(Mpeg1Layer3());
    // Only one bit away from 0xFF, yet the whole header must be rejected.
    b[0] = 0xFE;
    EXPECT_FALSE(TFrameHeader::Decode(b.data()).Valid);
}

// The sync bits of the second byte are not required, only table values.
// A header has eleven sync bits: 0xFF and the top three bits of the second byte. Bytes
// that hold only the first eight are data, however well the rest decodes.
TEST(FrameHeader, AllElevenSyncBitsAreNeeded)
{
    // Each of these clears at least one of the top three bits of the second byte; 0xFB below sets
    // all three.
    const std::uint8_t secondBytes[] = {0x1B, 0x7F, 0xA3, 0xDB, 0x1F};
    for (std::uint8_t second : secondBytes) {
        const TBytes b = {0xFF, second, 0x90, 0x00};
        EXPECT_FALSE(TFrameHeader::Decode(b.data()).Valid) << std::hex << int{second};
    }
    const TBytes full = {0xFF, 0xFB, 0x90, 0x00};
    EXPECT_TRUE(TFrameHeader::Decode(full.data()).Valid);
}

TEST(FrameHeader, ValuesOutsideTheTablesAreNoFrame)
{
    struct TCase {
        const char* Name;
        TBytes Bytes;
    };
    // Each header holds a value that no table covers in the named field; all ones combines several
    // such values.
    const TCase cases[] = {
        {"reserved version", {0xFF, 0xEB, 0x90, 0x00}},
        {"reserved layer", {0xFF, 0xF9, 0x90, 0x00}},
        {"free format bitrate", {0xFF, 0xFB, 0x00, 0x00}},
        {"bitrate index 15", {0xFF, 0xFB, 0xF0, 0x00}},
        {"reserved sample rate", {0xFF, 0xFB, 0x9C, 0x00}},
        {"all ones", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TFrameHeader::Decode(c.Bytes.data()).Valid) << c.Name;
}

TEST(FrameHeader, AgreementIsVersionLayerAndSampleRate)
{
    // The second header differs in bitrate index, padding and mono yet agrees. The next three each
    // change version, layer or sample rate and do not agree.
    TFrameHeader a = TFrameHeader::Decode(HeaderBytes({3, 3, 9, 0, 0, false}).data());
    EXPECT_TRUE(a.AgreesWith(TFrameHeader::Decode(HeaderBytes({3, 3, 14, 0, 1, true}).data())));
    EXPECT_FALSE(a.AgreesWith(TFrameHeader::Decode(HeaderBytes({2, 3, 9, 0, 0, false}).data())));
    EXPECT_FALSE(a.AgreesWith(TFrameHeader::Decode(HeaderBytes({3, 2, 9, 0, 0, false}).data())));
    EXPECT_FALSE(a.AgreesWith(TFrameHeader::Decode(HeaderBytes({3, 3, 9, 1, 0, false}).data())));
    // A default header, which is not valid, does not agree with a valid one.
    EXPECT_FALSE(a.AgreesWith(TFrameHeader{}));
}

// Offset is the four header bytes plus the side information: 32 bytes for MPEG 1 stereo, 17 for
// MPEG 1 mono or MPEG 2 stereo, and 9 for MPEG 2 and 2.5 mono.
struct TMarkerCase {
    const char* Name;
    THeaderFields Fields;
    const char* Marker;
    std::size_t Offset;
};

TEST(FrameHeader, InfoFrameMarkersAtTheSideInfoOffset)
{
    const TMarkerCase cases[] = {
        {"mpeg1 stereo Xing", {3, 3, 9, 0, 0, false}, "Xing", 36},
        {"mpeg1 stereo Info", {3, 3, 9, 0, 0, false}, "Info", 36},
        {"mpeg1 mono Info", {3, 3, 9, 0, 0, true}, "Info", 21},
        {"mpeg2 mono Xing", {2, 3, 8, 0, 0, true}, "Xing", 13},
        {"mpeg2 stereo Xing", {2, 3, 8, 0, 0, false}, "Xing", 21},
        {"mpeg2.5 mono Info", {0, 3, 2, 2, 0, true}, "Info", 13},
        {"VBRI", {3, 3, 9, 0, 0, false}, "VBRI", 36},
    };
    for (const auto& c : cases) {
        TBytes f = MarkerFrame(c.Fields, c.Marker);
        TFrameHeader h = TFrameHeader::Decode(f.data());
        EXPECT_TRUE(IsInfoFrame(h, f.data(), f.size())) << c.Name;
        // MarkerFrame places the marker itself; this confirms it stands at the offset the case
        // expects.
        EXPECT_EQ(0, std::memcmp(f.data() + c.Offset, c.Marker, 4)) << c.Name;
        // The same marker one byte off is audio.
        TBytes shifted = Frame(c.Fields, 0x00);
        // Written from Offset + 1, so the four bytes at Offset no longer spell the marker.
        std::memcpy(shifted.data() + c.Offset + 1, c.Marker, 4);
        EXPECT_FALSE(IsInfoFrame(h, shifted.data(), shifted.size())) << c.Name;
    }
}

TEST(FrameHeader, XingAtOffset36OfAMonoFrameIsAudio)
{
    // Mono MPEG 1 is looked at from 21, so a marker at the stereo offset is plain audio data.
    TBytes f = Frame({3, 3, 9, 0, 0, true}, 0x00);
    std::memcpy(f.data() + 36, "Xing", 4);
    EXPECT_FALSE(IsInfoFrame(TFrameHeader::Decode(f.data()), f.data(), f.size()));
}

// With a CRC after the header, libmpg123 still looks for the marker where it would stand
// without one (as LAME writes it), never two bytes further on.
TEST(FrameHeader, CrcFrameMarkerOnlyWhereLibmpg123LooksForIt)
{
    for (std::size_t offset : {36u, 38u}) {
        TBytes f = Frame(Mpeg1Layer3(), 0x00);
        // With a CRC, the marker is accepted at 36 but not at 38, where it would stand after the
        // two CRC bytes.
        f[1] &= 0xFE; // protection bit clear: a CRC follows the header
        std::memcpy(f.data() + offset, "Info", 4);
        EXPECT_EQ(IsInfoFrame(TFrameHeader::Decode(f.data()), f.data(), f.size()), offset == 36) << offset;
    }
    TBytes unprotected = Frame(Mpeg1Layer3(), 0x00);
    // Without a CRC, 38 is simply a wrong offset.
    std::memcpy(unprotected.data() + 38, "Info", 4);
    EXPECT_FALSE(IsInfoFrame(TFrameHeader::Decode(unprotected.data()), unprotected.data(), unprotected.size()));
}

TEST(FrameHeader, MarkerBeyondTheBytesAtHandIsNotSeen)
{
    TBytes f = MarkerFrame(Mpeg1Layer3(), "Info");
    // The marker occupies bytes 36 to 39, so a length of 39 stops one byte short of it.
    EXPECT_FALSE(IsInfoFrame(TFrameHeader::Decode(f.data()), f.data(), 39));
}

} // namespace

namespace {

// A header built like another keeps its format and its copyright, original and emphasis
// bits, takes the bitrate asked for, and drops CRC, padding and the private bit; its
// stereo coding is the given frame's or, without one, like's mode with no extension.
TEST(FrameHeader, HeaderLikeKeepsTheFormatAndTakesTheBitrate)
{
    struct TCase {
        const char* Name;
        THeaderBytes Like;
    };
    const TCase cases[] = {
        {"MPEG 1 joint stereo, CRC, padded, private, mode extension 2",
         {0xFF, 0xFA, 0x93, 0x6D}}, // 128 kbit/s 44100 Hz, copyright, original, emphasis 1
        {"MPEG 2 mono", {0xFF, 0xF3, 0x54, 0xC0}},
        {"MPEG 2.5 dual channel, padded", {0xFF, 0xE3, 0x3A, 0x80}},
    };
    // Passed as HeaderLike's third argument so that its stereo coding replaces the mode of like.
    const THeaderBytes stereoCoding = {0xFF, 0xFB, 0x90, 0x70}; // joint stereo, extension 3
    for (const TCase& c : cases) {
        const TFrameHeader like = TFrameHeader::Decode(c.Like.data());
        ASSERT_TRUE(like.Valid) << c.Name;
        int previous = 0;
        // Bitrates must rise strictly with each index HeaderLike is given, while version, layer
        // and sample rate stay those of like.
        for (int index = LowestBitrateIndex; index <= HighestBitrateIndex; ++index) {
            const THeaderBytes built = HeaderLike(c.Like.data(), index);
            const TFrameHeader h = TFrameHeader::Decode(built.data());
            ASSERT_TRUE(h.AgreesWith(like)) << c.Name << ", index " << index;
            EXPECT_GT(h.Bitrate, previous) << c.Name << ", index " << index;
            previous = h.Bitrate;
            EXPECT_EQ(h.Mono, like.Mono) << c.Name;
            EXPECT_FALSE(h.Protected) << c.Name;
            EXPECT_EQ(h.Padding, 0) << c.Name;
            EXPECT_EQ(built[2] & 0x01, 0) << c.Name << ": private bit";
            EXPECT_EQ(built[3], c.Like[3] & 0xCF) << c.Name << ": no mode extension";

            const THeaderBytes coded = HeaderLike(c.Like.data(), index, stereoCoding.data());
            // The top four bits, channel mode and extension, come from 0x70; the low four bits
            // come from like.
            EXPECT_EQ(coded[3], 0x70 | (c.Like[3] & 0x0F)) << c.Name << ": the coded frame's stereo";
            // Taking another frame's stereo coding leaves the bitrate unchanged.
            EXPECT_EQ(TFrameHeader::Decode(coded.data()).Bitrate, h.Bitrate) << c.Name;
        }
    }
}

} // namespace
