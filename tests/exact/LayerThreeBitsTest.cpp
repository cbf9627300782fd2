// The bit-level readers and writers of the exact cut: CRC-16, side information, the
// encoder's header frame.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Crc16.h"
#include "EncoderTag.h"
#include "ExactFixture.h"
#include "FrameHeader.h"
#include "Layer3SideInfo.h"
#include "SilentFrame.h"

namespace {

std::uint16_t BitwiseCrc(const TBytes& data)
{
    unsigned crc = 0;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    }
    return static_cast<std::uint16_t>(crc);
}

TEST(Crc16, MatchesTheBitwiseDefinitionAtEveryLength)
{
    const std::string check = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xBB3D);
    std::mt19937 random(7);
    TBytes data(300);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());
    for (std::size_t n = 0; n <= data.size(); n += 13) {
        TBytes part(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Crc16(part.data(), part.size()), BitwiseCrc(part)) << n;
        // Continued in two pieces, it comes to the same.
        const std::size_t half = n / 2;
        EXPECT_EQ(Crc16(part.data() + half, n - half, Crc16(part.data(), half)), BitwiseCrc(part));
    }
}

TEST(Crc16, LongInputsComeToTheBitwiseDefinitionToo)
{
    // Long inputs are folded in stripes and joined; any length and any start state.
    std::mt19937 random(11);
    TBytes data(70000);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());
    for (std::size_t n : {16383u, 16384u, 16385u, 32768u + 77u, 70000u}) {
        TBytes part(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Crc16(part.data(), part.size()), BitwiseCrc(part)) << n;
        for (std::size_t head : {std::size_t{1}, std::size_t{417}, n / 3})
            EXPECT_EQ(Crc16(part.data() + head, n - head, Crc16(part.data(), head)), BitwiseCrc(part)) << n;
    }
}

TEST(EncoderTag, ReadsWhatLameWrote)
{
    const TBytes bytes = ReadFileBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    const TFrameHeader header = TFrameHeader::Decode(bytes.data());
    const TEncoderTag tag = ReadEncoderTag(header, bytes.data(), bytes.size());
    EXPECT_TRUE(tag.Present);
    EXPECT_FALSE(tag.Vbr);
    EXPECT_EQ(tag.Frames, 116u);
    EXPECT_EQ(tag.Bytes, 48900u);
    EXPECT_TRUE(tag.HasLame);
    EXPECT_EQ(tag.Delay, 576);
    EXPECT_EQ(tag.Padding, 756);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tag.Lame.data()), 9), "LAME3.100");
    // LAME's own tag CRC is the CRC of the frame up to it.
    EXPECT_EQ((bytes[190] << 8) | bytes[191], Crc16(bytes.data(), 190));
}

TEST(EncoderTag, NeedsZeroSideInformationAndAnEncoderText)
{
    TBytes bytes = ReadFileBytes(FixturePath("ex_v5_stereo_44k.mp3"));
    const TFrameHeader header = TFrameHeader::Decode(bytes.data());
    TBytes blank = bytes;
    blank[156] = 0; // the encoder text's first byte
    EXPECT_TRUE(ReadEncoderTag(header, blank.data(), blank.size()).Present);
    EXPECT_FALSE(ReadEncoderTag(header, blank.data(), blank.size()).HasLame);
    TBytes noisy = bytes;
    noisy[10] = 1; // side information that is not all zero: an audio frame
    EXPECT_FALSE(ReadEncoderTag(header, noisy.data(), noisy.size()).Present);
    // A frame cut short keeps the fields it holds whole.
    const TEncoderTag partial = ReadEncoderTag(header, bytes.data(), 100);
    EXPECT_TRUE(partial.HasFrames);
    EXPECT_TRUE(partial.HasBytes);
    EXPECT_FALSE(partial.HasLame);
}

TEST(EncoderTag, WrittenTagReadsBack)
{
    // The fields of a LAME extension that describe the encoding: VBR method (low 4 bits),
    // lowpass, flags and ATH, bitrate, misc (stereo mode...), mp3 gain, surround and preset.
    const std::size_t carried[] = {10, 19, 20, 24, 25, 26, 27};
    const THeaderBytes like = {0xFF, 0xF3, 0x44, 0xC4}; // MPEG 2 layer 3, 22050 Hz mono
    for (const char* file : {"", "ex_ffmpeg_vbr_22k.mp3", "ex_v5_stereo_44k.mp3"})
        for (bool withToc : {true, false}) {
            SCOPED_TRACE(std::string(file) + (withToc ? " with TOC" : " without TOC"));
            TEncoderTag source;
            if (*file) {
                source = OpenExactSource(FixturePath(file)).Timeline.Tag;
                ASSERT_TRUE(source.HasLame);
            }
            const THeaderBytes header = FittingHeader(like.data(), TagFrameMinLength(TFrameHeader::Decode(like.data()), withToc));
            const TFrameHeader decoded = TFrameHeader::Decode(header.data());
            ASSERT_TRUE(decoded.Valid);
            EXPECT_FALSE(decoded.Protected);
            TBytes frame(static_cast<std::size_t>(decoded.FrameLength), 0xEE);
            std::memcpy(frame.data(), header.data(), 4);
            TTagFields fields;
            fields.Vbr = true;
            fields.HasToc = withToc;
            fields.Frames = 1234;
            fields.Bytes = 56789;
            fields.Delay = 4095;
            fields.Padding = 529;
            fields.MusicCrc = 0xBEEF;
            WriteEncoderTag(frame, fields, source);
            const TEncoderTag back = ReadEncoderTag(decoded, frame.data(), frame.size());
            EXPECT_TRUE(back.Present);
            EXPECT_TRUE(back.Vbr);
            EXPECT_EQ(back.Frames, 1234u);
            EXPECT_EQ(back.Bytes, 56789u);
            EXPECT_EQ(back.Delay, 4095);
            EXPECT_EQ(back.Padding, 529);
            // Always the one text every gapless reader honours, whoever encoded the audio.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.Lame.data()), 9), "LAME3.100");
            EXPECT_EQ(back.HasQuality, source.HasQuality);
            EXPECT_EQ(back.Quality, source.Quality);
            if (source.HasLame) {
                EXPECT_EQ(back.Lame[9], source.Lame[9] & 0x0F);
                for (std::size_t at : carried)
                    EXPECT_EQ(back.Lame[at], source.Lame[at]) << at;
            } else {
                EXPECT_EQ(back.Lame[9], 0);    // revision 0, VBR method unknown
                EXPECT_EQ(back.Lame[10], 0);   // lowpass unknown
                EXPECT_EQ(back.Lame[20], 0);   // bitrate unknown
                EXPECT_EQ(back.Lame[24], 0x1C); // stereo mode 7: undefined
                EXPECT_EQ(back.Lame[26] & 0x07, 0);
                EXPECT_EQ(back.Lame[27], 0);   // no preset
            }
            for (std::size_t at = 11; at < 19; ++at)
                EXPECT_EQ(back.Lame[at], 0) << "ReplayGain byte " << at;
            const std::size_t lame = 4 + 9 + 16 + (withToc ? 100 : 0) + (source.HasQuality ? 4 : 0);
            EXPECT_EQ((frame[lame + 32] << 8) | frame[lame + 33], 0xBEEF);
            EXPECT_EQ((frame[lame + 34] << 8) | frame[lame + 35], Crc16(frame.data(), lame + 34));
        }
}

TEST(SideInfo, ReadsMainDataBeginOfEveryVersion)
{
    struct TCase {
        const char* File;
        int Frame; // after the Info frame, where there is one
        int MainDataBegin;
    };
    // Values as the frames hold them (first frames of each file, counted by hand).
    for (const TCase& c : {TCase{"cbr128_stereo_44k_notag.mp3", 2, 124},
                           TCase{"mpeg25_mono_8k.mp3", 1, 13},
                           TCase{"vbr_mono_22k_id3v2.mp3", 2, 214}}) {
        SCOPED_TRACE(c.File);
        const TExactSource s = OpenExactSource(FixturePath(c.File));
        const TBytes bytes = ReadFileBytes(s.Path);
        std::size_t pos = static_cast<std::size_t>(s.AudioStart);
        for (int i = 0; i < c.Frame; ++i)
            pos += static_cast<std::size_t>(TFrameHeader::Decode(bytes.data() + pos).FrameLength);
        const TFrameHeader h = TFrameHeader::Decode(bytes.data() + pos);
        const TLayer3SideInfo side = ReadSideInfo(h, bytes.data() + pos, bytes.size() - pos);
        ASSERT_TRUE(side.Valid);
        EXPECT_EQ(side.MainDataBegin, c.MainDataBegin);
        EXPECT_LE(side.MainDataBytes(), side.MainDataBegin + side.MainDataArea);
    }
}

TEST(SideInfo, SizesAndCrcOffset)
{
    struct TCase {
        THeaderBytes Header;
        int Side;
        int MainData;
    };
    for (const TCase& c : {TCase{{0xFF, 0xFB, 0x90, 0x44}, 32, 36}, // MPEG 1 stereo
                           TCase{{0xFF, 0xFA, 0x90, 0xC4}, 17, 23}, // MPEG 1 mono, CRC
                           TCase{{0xFF, 0xF3, 0x90, 0x44}, 17, 21}, // MPEG 2 stereo
                           TCase{{0xFF, 0xE3, 0x90, 0xC4}, 9, 13}}) { // MPEG 2.5 mono
        const TFrameHeader h = TFrameHeader::Decode(c.Header.data());
        ASSERT_TRUE(h.Valid);
        EXPECT_EQ(SideInfoSize(h), c.Side);
        EXPECT_EQ(MainDataOffset(h), c.MainData);
    }
}

} // namespace
