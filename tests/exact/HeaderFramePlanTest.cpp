// The header frame and the reservoir carriers the plan picks, for every sample rate and
// bitrate of layer 3, mono and stereo, from a CBR source and from a VBR one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrameHeader.h"
#include "StreamPlan.h"

namespace {

// Bytes of a header frame after the side information: marker and flags (8), frames (4),
// bytes (4), TOC (100), quality (4), then the LAME extension (36).
constexpr int TagBytesWithToc = 156;
constexpr int TagBytesWithoutToc = 56;

THeaderBytes LayerThree(int versionCode, int rateIndex, int bitrateIndex, bool mono)
{
    return {0xFF, static_cast<std::uint8_t>(0xE0 | (versionCode << 3) | (1 << 1) | 1),
            static_cast<std::uint8_t>((bitrateIndex << 4) | (rateIndex << 2)),
            static_cast<std::uint8_t>(mono ? 0xC0 : 0x40)};
}

int BitrateOf(const THeaderBytes& h)
{
    return TFrameHeader::Decode(h.data()).Bitrate;
}

int LengthOf(const THeaderBytes& h)
{
    return TFrameHeader::Decode(h.data()).FrameLength;
}

// The bitrate of a frame of the format at least minLength long: the source's own (at
// bitrateIndex) when its frame is, else the lowest that is.
int BitrateHolding(int versionCode, int rateIndex, int bitrateIndex, bool mono, int minLength)
{
    if (LengthOf(LayerThree(versionCode, rateIndex, bitrateIndex, mono)) >= minLength)
        return BitrateOf(LayerThree(versionCode, rateIndex, bitrateIndex, mono));
    for (int index = 1; index <= 14; ++index)
        if (LengthOf(LayerThree(versionCode, rateIndex, index, mono)) >= minLength)
            return BitrateOf(LayerThree(versionCode, rateIndex, index, mono));
    return 0;
}

TEST(HeaderFramePlan, EveryRateAndBitrateCbrAndVbr)
{
    int checked = 0;
    for (int versionCode : {3, 2, 0})
        for (int rateIndex = 0; rateIndex < 3; ++rateIndex)
            for (int bitrateIndex = 1; bitrateIndex <= 14; ++bitrateIndex)
                for (bool mono : {false, true})
                    for (bool cbr : {true, false})
                        for (bool fullReach : {true, false}) {
                            const THeaderBytes like = LayerThree(versionCode, rateIndex, bitrateIndex, mono);
                            const TFrameHeader h = TFrameHeader::Decode(like.data());
                            ASSERT_TRUE(h.Valid);
                            SCOPED_TRACE(std::to_string(h.SampleRate) + " Hz, " + std::to_string(h.Bitrate) + " kbit/s, "
                                         + (mono ? "mono" : "stereo") + (cbr ? ", CBR" : ", VBR")
                                         + (fullReach ? ", the longest reach" : ", a reach of two frames"));
                            const int side = 4 + SideInfoSize(h);
                            const int length = h.FrameLength - h.Padding;
                            // The most a frame reaches back, or what two frames of the source's
                            // bitrate carry.
                            const int most = versionCode == 3 ? 511 : 255;
                            const int reach = fullReach ? most : std::min(most, 2 * (length - side));
                            TStreamPlanInput in;
                            in.FirstHeader = like;
                            in.SamplesPerFrame = h.SamplesPerFrame;
                            in.RawFirst = 20 * h.SamplesPerFrame + 7;
                            in.RawEnd = in.RawFirst + 30 * h.SamplesPerFrame;
                            in.Span = SpanOfCut(h, in.RawFirst, in.RawEnd);
                            in.Reach = reach;
                            in.Cbr = cbr;
                            const TStreamPlan plan = PlanStream(in);
                            ASSERT_TRUE(plan.Possible);
                            EXPECT_EQ(plan.Frames() * h.SamplesPerFrame - plan.Delay - plan.Padding, 30 * h.SamplesPerFrame);
                            if (cbr && length >= side + TagBytesWithoutToc) {
                                // The source's bitrate; the TOC only where it fits.
                                EXPECT_EQ(BitrateOf(plan.TagHeader), h.Bitrate);
                                EXPECT_EQ(plan.HasToc, length >= side + TagBytesWithToc);
                            } else {
                                EXPECT_EQ(BitrateOf(plan.TagHeader),
                                          BitrateHolding(versionCode, rateIndex, bitrateIndex, mono, side + TagBytesWithToc));
                                EXPECT_TRUE(plan.HasToc);
                            }
                            // The carriers' samples count into the delay, which has 12 bits, and
                            // libmpg123 decodes only the four frames before the one it plays
                            // first: the copied preroll and the carriers.
                            const int needed = (reach + length - side - 1) / (length - side);
                            const std::int64_t spf = h.SamplesPerFrame;
                            const bool fits = (needed + in.Span.Wanted - in.Span.First) * spf + in.RawFirst
                                    - in.Span.Wanted * spf - 529 <= 4095
                                && needed + in.Span.Wanted - in.Span.First <= 4;
                            if (cbr && fits) {
                                // As many carriers at the source's bitrate as the reservoir needs.
                                EXPECT_EQ(BitrateOf(plan.SilentHeader), h.Bitrate);
                                EXPECT_EQ(plan.Carriers, needed);
                            } else {
                                EXPECT_EQ(plan.Carriers, 1);
                                EXPECT_EQ(BitrateOf(plan.SilentHeader),
                                          BitrateHolding(versionCode, rateIndex, bitrateIndex, mono, side + reach));
                            }
                            EXPECT_EQ(BitrateOf(plan.FillerHeader), h.Bitrate);
                            ++checked;
                        }
    EXPECT_EQ(checked, 3 * 3 * 14 * 2 * 2 * 2);
}

TEST(HeaderFramePlan, ACbrStreamBeforeATrailingTagGrowsByFramesOfItsBitrate)
{
    // MPEG 2.5, 8 kHz, mono, 16 kbit/s: 144-byte frames, 576 samples each. Two frames'
    // worth cut out (five copied) need 16 × 128 bytes before an ID3v1 tag.
    const THeaderBytes like = LayerThree(0, 2, 2, true);
    const TFrameHeader h = TFrameHeader::Decode(like.data());
    ASSERT_EQ(h.FrameLength, 144);
    TStreamPlanInput in;
    in.FirstHeader = like;
    in.SamplesPerFrame = 576;
    in.RawFirst = 10 * 576 + 100;
    in.RawEnd = in.RawFirst + 2 * 576;
    in.Span = SpanOfCut(h, in.RawFirst, in.RawEnd);
    ASSERT_EQ(in.Span.Count(), 5);
    in.Cbr = true;
    in.TrailingBytes = 128;
    in.CopiedBytes = 5 * 144;
    TStreamPlan plan = PlanStream(in);
    ASSERT_TRUE(plan.Possible);
    // More silent frames of the source's bitrate: 1 header frame, 9 silent, 5 copied.
    EXPECT_EQ(BitrateOf(plan.TagHeader), 16);
    EXPECT_FALSE(plan.HasToc);
    EXPECT_EQ(BitrateOf(plan.FillerHeader), 16);
    EXPECT_EQ(plan.TailFill, 5);
    EXPECT_EQ(plan.LeadFill, 4);
    EXPECT_EQ(plan.Delay, 10 * 576 + 100 - 8 * 576 - 529 + 4 * 576);
    // From a VBR source the header frame grows instead (to 1296 bytes at 144 kbit/s).
    in.Cbr = false;
    plan = PlanStream(in);
    ASSERT_TRUE(plan.Possible);
    EXPECT_EQ(plan.LeadFill + plan.TailFill, 1);
    EXPECT_EQ(BitrateOf(plan.TagHeader), 144);
    EXPECT_EQ(BitrateOf(plan.FillerHeader), 16);
}

} // namespace
