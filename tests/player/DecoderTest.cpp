// Seeks land on the very sample asked for: a preview starting at a marker plays from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Mpg123Decoder.h"
#include "PlayerTestSupport.h"

namespace {

std::vector<std::int16_t> DecodeAll(TMpg123Decoder& decoder)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(decoder.TotalSamples() + 1000) * 2);
    EXPECT_TRUE(decoder.Seek(0));
    std::size_t got = decoder.Read(samples.data(), samples.size() / 2);
    samples.resize(got * 2);
    return samples;
}

TEST(Decoder, DecodesExactlyTheCountedSamples)
{
    TScratchFile joined(JoinedLameFiles());
    for (const std::string& path : {FixturePath("cbr128_stereo_44k_tag.mp3"),
                                    FixturePath("vbr_mono_22k_id3v2.mp3"),
                                    FixturePath("layer2_stereo_44k.mp2"), joined.Path()}) {
        SCOPED_TRACE(path);
        TMpg123Decoder decoder(path);
        EXPECT_EQ(static_cast<std::int64_t>(DecodeAll(decoder).size() / 2), decoder.TotalSamples());
    }
}

TEST(Decoder, SeeksToTheSample)
{
    TScratchFile joined(JoinedLameFiles());
    for (const std::string& path : {FixturePath("cbr128_stereo_44k_tag.mp3"),
                                    FixturePath("vbr_mono_22k_id3v2.mp3"),
                                    FixturePath("mpeg25_mono_8k.mp3"), joined.Path()}) {
        SCOPED_TRACE(path);
        TMpg123Decoder decoder(path);
        const std::vector<std::int16_t> whole = DecodeAll(decoder);
        const std::int64_t total = decoder.TotalSamples();
        // Frame edges, inside frames, far back after reading on, the last samples, and
        // (in the joined file) around the header frame in the middle.
        for (std::int64_t at : {std::int64_t(576 * 10 + 1), std::int64_t(576), std::int64_t(1),
                                total / 2 + 7, std::int64_t(0), total - 300, total / 2 - 100,
                                total / 2}) {
            SCOPED_TRACE(at);
            ASSERT_TRUE(decoder.Seek(at));
            std::vector<std::int16_t> part(2 * 256);
            const std::size_t got = decoder.Read(part.data(), 256);
            ASSERT_EQ(got, std::min<std::size_t>(256, static_cast<std::size_t>(total - at)));
            part.resize(got * 2);
            EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + at * 2));
        }
    }
}

TEST(Decoder, HidesTheHeaderFrameBetweenJoinedFiles)
{
    // The header frame is left out of what libmpg123 reads, as a cut leaves it out: the
    // second half is sample for sample the first, but for its first frame, which overlaps
    // the end of the first half.
    TScratchFile joined(JoinedLameFiles());
    TMpg123Decoder decoder(joined.Path());
    const std::vector<std::int16_t> whole = DecodeAll(decoder);
    ASSERT_EQ(whole.size(), 2u * 2 * 116 * 1152);
    const auto half = whole.begin() + whole.size() / 2;
    const std::ptrdiff_t frame = 2 * 1152;
    EXPECT_TRUE(std::equal(whole.begin() + frame, half, half + frame));
}

} // namespace
