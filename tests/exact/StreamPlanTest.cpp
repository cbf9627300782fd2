// The exact cut's plan of the new stream, worked out by hand for each case: which frames
// are copied, the silent frames around them, and the delay and padding that hide them.
// These sources count as VBR; CBR sources are in HeaderFramePlanTest.
#include <gtest/gtest.h>

#include "FrameHeader.h"
#include "StreamPlan.h"

namespace {

// MPEG 1 layer 3, 44.1 kHz, stereo, no CRC: 1152 samples per frame.
constexpr THeaderBytes At128k = {0xFF, 0xFB, 0x90, 0x00}; // 417-byte frames
constexpr THeaderBytes At32k = {0xFF, 0xFB, 0x10, 0x00};  // 104-byte frames
constexpr THeaderBytes At64k = {0xFF, 0xFB, 0x50, 0x00};  // 208-byte frames
constexpr THeaderBytes At320k = {0xFF, 0xFB, 0xE0, 0x00}; // 1044-byte frames

struct TPlanCase {
    const char* Name;
    THeaderBytes Header;
    std::int64_t RawFirst, RawEnd;
    int Reach;
    std::int64_t Trailing, CopiedBytes;
    // Expected:
    std::int64_t First, Last;
    int Carriers;
    std::int64_t LeadFill, TailFill;
    int Delay, Padding;
    THeaderBytes TagHeader, FillerHeader;
};

const TPlanCase Cases[] = {
    // From the first sample of a LAME stream (delay 576 + 529) over 100 frames' worth.
    {"whole stream", At128k, 1105, 1105 + 115200, 0, 0, 0,
     0, 100, 0, 0, 0, 576, 576, At128k, At128k},
    // The first copied frame reaches 300 bytes back: a silent frame carries them.
    {"reservoir carried", At128k, 11620, 16620, 300, 0, 0,
     9, 14, 1, 0, 0, 2 * 1152 + 100 - 529, 7 * 1152 - 1875 - 5000, At128k, At128k},
    // One sample: two frames copied, four silent ones fill out seven in a row.
    {"one sample", At128k, 11527, 11528, 0, 0, 0,
     9, 10, 0, 2, 2, 1152 + 7 - 529 + 2 * 1152, 2 * 1152 - 630 - 1 + 2 * 1152, At128k, At128k},
    // Closer to the stream's start than the decoder's own delay: a silent frame goes first.
    {"before the decoder delay", At128k, 100, 100 + 11520, 0, 0, 0,
     0, 10, 1, 0, 0, 1152 + 100 - 529, 12 * 1152 - 723 - 11520, At128k, At128k},
    // The tag and LAME extension do not fit a 104-byte frame: the lowest bitrate that holds them.
    {"header frame above a low bitrate", At32k, 11527, 11528, 0, 0, 0,
     9, 10, 0, 2, 2, 2934, 3977, At64k, At32k},
    // An ID3v1 tag follows: the stream must reach 16 × 128 bytes, the header frame grows
    // to the longest, then the fillers.
    {"short stream before a trailing tag", At32k, 11527, 11528, 0, 128, 208,
     9, 10, 0, 2, 2, 2934, 3977, At320k, At320k},
    {"long enough before a trailing tag", At128k, 11527, 11528, 0, 128, 834,
     9, 10, 0, 2, 2, 2934, 3977, At128k, At128k},
};

TEST(StreamPlan, LaysOutTheNewStream)
{
    for (const TPlanCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TFrameHeader header = TFrameHeader::Decode(c.Header.data());
        TStreamPlanInput in;
        in.FirstHeader = c.Header;
        in.SamplesPerFrame = header.SamplesPerFrame;
        in.RawFirst = c.RawFirst;
        in.RawEnd = c.RawEnd;
        in.Span = SpanOfCut(header, c.RawFirst, c.RawEnd);
        in.Reach = c.Reach;
        in.TrailingBytes = c.Trailing;
        in.CopiedBytes = c.CopiedBytes;
        EXPECT_EQ(in.Span.First, c.First);
        EXPECT_EQ(in.Span.Last, c.Last);

        const TStreamPlan plan = PlanStream(in);
        ASSERT_TRUE(plan.Possible);
        EXPECT_EQ(plan.Carriers, c.Carriers);
        EXPECT_EQ(plan.Silent, c.Carriers > 0);
        EXPECT_EQ(plan.LeadFill, c.LeadFill);
        EXPECT_EQ(plan.TailFill, c.TailFill);
        EXPECT_EQ(plan.Delay, c.Delay);
        EXPECT_EQ(plan.Padding, c.Padding);
        EXPECT_EQ(plan.TagHeader, c.TagHeader);
        EXPECT_EQ(plan.FillerHeader, c.FillerHeader);
        // The delay and padding hide everything but the wanted samples.
        EXPECT_EQ(plan.Frames() * 1152 - plan.Delay - plan.Padding, c.RawEnd - c.RawFirst);
    }
}

TEST(StreamPlan, MpegTwoDecodesTwoFramesBeforeTheFirstWanted)
{
    // MPEG 2 layer 3, 22.05 kHz, mono, 32 kbit/s: 576 samples per frame.
    const THeaderBytes mpeg2 = {0xFF, 0xF3, 0x40, 0xC0};
    const TFrameHeader header = TFrameHeader::Decode(mpeg2.data());
    ASSERT_EQ(header.SamplesPerFrame, 576);
    const TCopySpan span = SpanOfCut(header, 10 * 576 + 3, 20 * 576);
    EXPECT_EQ(span.Wanted, 10);
    EXPECT_EQ(span.First, 8);
    EXPECT_EQ(span.Last, 19);
    EXPECT_EQ(SpanOfCut(header, 576 + 3, 2 * 576).First, 0);
}

TEST(StreamPlan, AnInvalidHeaderIsNoPlan)
{
    TStreamPlanInput in;
    in.FirstHeader = {0xFF, 0xFB, 0xF0, 0x00}; // bitrate index 15
    in.SamplesPerFrame = 1152;
    in.RawEnd = 1152;
    EXPECT_FALSE(PlanStream(in).Possible);
}

TEST(StreamPlan, TocEntriesPointAtFramesOfTheNewStream)
{
    // Two fillers, the silent frame, three copied frames (of 400, 500 and 600 bytes), one
    // filler: seven audio frames behind the header frame.
    TStreamPlan plan;
    plan.Span = {1, 0, 2};
    plan.TagHeader = At128k;
    plan.Silent = true;
    plan.Carriers = 1;
    plan.SilentHeader = At64k;
    plan.FillerHeader = At32k;
    plan.LeadFill = 2;
    plan.TailFill = 1;
    ASSERT_EQ(plan.Frames(), 7);
    const std::int64_t copied = 1500;
    struct TOffset {
        std::int64_t Frame, CopiedOffset, Expected;
    };
    for (const TOffset& o : {TOffset{0, 0, 0}, {1, 0, 104}, {2, 0, 208}, {3, 0, 416},
                             {4, 400, 816}, {5, 900, 1316}, {6, 0, 1916}, {7, 0, 2020}})
        EXPECT_EQ(plan.AudioOffset(o.Frame, o.CopiedOffset, copied), o.Expected) << o.Frame;
    EXPECT_EQ(plan.TocFrame(0), 0);
    EXPECT_EQ(plan.TocFrame(15), 1);
    EXPECT_EQ(plan.TocFrame(99), 6);

    std::array<std::int64_t, 100> offsets{};
    offsets[1] = 1000;
    offsets[2] = 4000;
    const auto toc = TocOf(offsets, 1000, 4000);
    EXPECT_EQ(toc[0], 64);  // the first audio frame: a quarter in
    EXPECT_EQ(toc[1], 128); // half-way
    EXPECT_EQ(toc[2], 255); // at the end, held within a byte
}

} // namespace
