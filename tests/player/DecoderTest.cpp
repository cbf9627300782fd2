// Seeks land on the very sample asked for: a preview starting at a marker plays from there.
#include <gtest/gtest.h>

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
    for (const char* name : {"cbr128_stereo_44k_tag.mp3", "vbr_mono_22k_id3v2.mp3",
                             "layer2_stereo_44k.mp2"}) {
        SCOPED_TRACE(name);
        TMpg123Decoder decoder(FixturePath(name));
        EXPECT_EQ(static_cast<std::int64_t>(DecodeAll(decoder).size() / 2), decoder.TotalSamples());
    }
}

TEST(Decoder, SeeksToTheSample)
{
    for (const char* name : {"cbr128_stereo_44k_tag.mp3", "vbr_mono_22k_id3v2.mp3",
                             "mpeg25_mono_8k.mp3"}) {
        SCOPED_TRACE(name);
        TMpg123Decoder decoder(FixturePath(name));
        const std::vector<std::int16_t> whole = DecodeAll(decoder);
        const std::int64_t total = decoder.TotalSamples();
        // Frame edges, inside frames, far back after reading on, and the last samples.
        for (std::int64_t at : {std::int64_t(576 * 10 + 1), std::int64_t(576), std::int64_t(1),
                                total / 2 + 7, std::int64_t(0), total - 300}) {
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

} // namespace
