// Gain by global_gain steps on real encoder output, judged by libmpg123's decode.
#include <gtest/gtest.h>

#include <cmath>

#include "ApplyGain.h"
#include "GainField.h"
#include "GainSteps.h"
#include "LevelsTestSupport.h"
#include "ReplayGain.h"

namespace {

// The five kinds of lame encoding: MPEG 1 joint and simple stereo, MPEG 1 mono with CRC,
// MPEG 2 at 22.05 kHz, MPEG 2.5 at 8 kHz mono.
const char* const Kinds[] = {
    "lv_cbr64_joint_44k.mp3", "lv_cbr64_simple_44k.mp3", "lv_cbr56_mono_32k_crc.mp3",
    "lv_sine1k_23dbfs_22k.mp3", "lv_cbr24_mono_8k.mp3",
};

// Every frame of the fixture given the same steps; false when some global_gain clamped.
bool StepEveryFrame(TFrameBytes& f, int steps)
{
    bool clamped = false;
    // The call comes before the || so that it runs for every frame even after one has clamped; the
    // info frame at index 0 is stepped too and is refused as a header frame.
    for (std::size_t i = 0; i < f.Starts.size(); ++i)
        clamped = ApplyGainSteps(f.Frame(i), f.Length(i), steps).Clamped || clamped;
    return clamped;
}

// Four steps halve the amplitude, so each 576-frame block's energy should drop by 10·log10(1/4) ≈
// -6.02 dB, held to 0.01 dB.
TEST(Gain, MinusFourStepsDecodeSixDecibelsQuieterInEveryBlock)
{
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        TFrameBytes f = TFrameBytes::Of(kind);
        const TDecoded source = DecodeFloat(f.Audio());
        // The silent granules at the encoder's start may meet 0 first; they carry no signal.
        StepEveryFrame(f, -4);
        const TDecoded quieter = DecodeFloat(f.Audio());
        ASSERT_EQ(quieter.Samples.size(), source.Samples.size());
        int measured = 0;
        // Blocks are one granule of 576 sample frames, and a partial block at the end is skipped.
        for (std::size_t at = 0; at + 576 <= source.Frames(); at += 576) {
            const double before = BlockEnergy(source, at, 576);
            if (before < 1e-6 * 576) // no signal: the encoder's silent start
                continue;
            const double db = 10.0 * std::log10(BlockEnergy(quieter, at, 576) / before);
            EXPECT_NEAR(db, -6.02, 0.01) << "block at " << at;
            ++measured;
        }
        // More than 50 measured blocks keep the loop from passing with nearly every block skipped
        // as silent.
        EXPECT_GT(measured, 50);
    }
}

TEST(Gain, RaisingThenLoweringGivesBackTheBytes)
{
    for (const char* kind : Kinds) {
        for (int k : {1, 4, 17}) {
            SCOPED_TRACE(std::string(kind) + ", " + std::to_string(k) + " steps");
            TFrameBytes f = TFrameBytes::Of(kind);
            const std::vector<std::uint8_t> original = f.Bytes;
            // A clamp would lose part of the step and make the round trip lossy, so the test first
            // requires that none happened.
            ASSERT_FALSE(StepEveryFrame(f, k));
            EXPECT_NE(f.Bytes, original);
            ASSERT_FALSE(StepEveryFrame(f, -k));
            EXPECT_EQ(f.Bytes, original);
        }
    }
}

// Every bit of each audio frame must keep its value except the global_gain fields of each granule
// and channel and, in protected frames, the CRC, and each gain must be its old value minus 3,
// floored at 0.
TEST(Gain, OnlyGlobalGainAndTheCrcChange)
{
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        TFrameBytes f = TFrameBytes::Of(kind);
        const std::vector<std::uint8_t> original = f.Bytes;
        StepEveryFrame(f, -3);
        for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i) {
            const TFrameHeader header = TFrameHeader::Decode(f.Frame(i));
            const TSideInfoLayout& layout = SideInfoLayoutOf(header);
            // One flag per bit of the frame, numbered from the first header bit.
            std::vector<bool> mayChange(static_cast<std::size_t>(header.FrameLength) * 8, false);
            for (int g = 0; g < layout.Granules; ++g)
                for (int c = 0; c < layout.Channels; ++c) {
                    const int at = GlobalGainBit(header, g, c);
                    for (int b = 0; b < GlobalGainBits; ++b)
                        mayChange[static_cast<std::size_t>(at + b)] = true;
                    EXPECT_EQ(ReadGlobalGain(header, f.Frame(i), g, c),
                              std::max(0, ReadGlobalGain(header, original.data() + f.Starts[i], g, c) - 3));
                }
            if (header.Protected)
                for (int b = 32; b < 48; ++b)
                    mayChange[static_cast<std::size_t>(b)] = true;
            for (std::size_t bit = 0; bit < mayChange.size(); ++bit) {
                const std::size_t byte = f.Starts[i] + bit / 8;
                // Bits are numbered from the most significant end of each byte.
                const int mask = 0x80 >> (bit % 8);
                if (!mayChange[bit]) {
                    ASSERT_EQ(f.Bytes[byte] & mask, original[byte] & mask) << "frame " << i << " bit " << bit;
                }
            }
        }
    }
}

TEST(Gain, ProtectedFramesKeepValidCrcs)
{
    for (const char* kind : {"lv_cbr56_mono_32k_crc.mp3", "crc_mono_32k.mp3"}) {
        SCOPED_TRACE(kind);
        TFrameBytes f = TFrameBytes::Of(kind);
        // The CRC as lame wrote it is the one this code computes.
        for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i) {
            const TFrameHeader header = TFrameHeader::Decode(f.Frame(i));
            ASSERT_TRUE(header.Protected);
            // The lame-written CRC of each frame must match this code's own CRC before any gain
            // changes.
            ASSERT_TRUE(FrameCrcHolds(header, f.Frame(i))) << "source frame " << i;
        }
        for (int steps : {-5, 7}) {
            // The steps accumulate on the same bytes, so the second pass checks frames that are
            // already at -5 steps.
            StepEveryFrame(f, steps);
            for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i) {
                const std::uint8_t* frame = f.Frame(i);
                const TFrameHeader header = TFrameHeader::Decode(frame);
                const std::uint16_t stored = static_cast<std::uint16_t>((frame[4] << 8) | frame[5]);
                EXPECT_EQ(stored, Layer3FrameCrc(header, frame)) << "frame " << i;
            }
        }
        // A changed gain without a renewed CRC would not hold.
        const TFrameHeader header = TFrameHeader::Decode(f.Frame(f.AudioFrom));
        // Flipping the low bit of the first granule's gain without rewriting the CRC must make the
        // check fail, which shows the CRC covers that field.
        WriteGlobalGain(header, f.Frame(f.AudioFrom), 0, 0, ReadGlobalGain(header, f.Frame(f.AudioFrom), 0, 0) ^ 1);
        EXPECT_FALSE(FrameCrcHolds(header, f.Frame(f.AudioFrom)));
    }
}

TEST(Gain, TheHeaderFrameAndOtherLayersAreLeftAsTheyAre)
{
    TFrameBytes f = TFrameBytes::Of("lv_cbr64_joint_44k.mp3");
    ASSERT_EQ(f.AudioFrom, 1u);
    const std::vector<std::uint8_t> original = f.Bytes;
    // The info frame, a 10-byte length that is too short, and a layer 2 frame are each refused
    // with their own outcome, and the bytes stay unchanged.
    EXPECT_EQ(ApplyGainSteps(f.Frame(0), f.Length(0), -4).Outcome, TFrameGain::HeaderFrame);
    EXPECT_EQ(f.Bytes, original);
    EXPECT_EQ(ApplyGainSteps(f.Frame(1), 10, -4).Outcome, TFrameGain::Short);
    EXPECT_EQ(f.Bytes, original);

    TFrameBytes layer2 = TFrameBytes::Of("layer2_stereo_44k.mp2");
    const std::vector<std::uint8_t> mp2 = layer2.Bytes;
    EXPECT_EQ(ApplyGainSteps(layer2.Frame(0), layer2.Length(0), -4).Outcome, TFrameGain::NotLayer3);
    EXPECT_EQ(layer2.Bytes, mp2);
    EXPECT_EQ(NoGranuleGainRefusal(2).value_or(""), "layer 2 has no per-granule gain; fades need layer 3");
    EXPECT_EQ(NoGranuleGainRefusal(1).value_or(""), "layer 1 has no per-granule gain; fades need layer 3");
    EXPECT_FALSE(NoGranuleGainRefusal(3));
}

TEST(Gain, ClampedAtTheEndsOfTheField)
{
    TFrameBytes f = TFrameBytes::Of("lv_cbr24_mono_8k.mp3");
    // SilenceSteps drives every gain to 0 and the decode to near silence; from 0, +300 steps clamp
    // at 255, and granule 0 of channel 0 is checked in every frame.
    EXPECT_TRUE(StepEveryFrame(f, SilenceSteps));
    for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i)
        ASSERT_EQ(ReadGlobalGain(TFrameHeader::Decode(f.Frame(i)), f.Frame(i), 0, 0), 0);
    const TDecoded silent = DecodeFloat(f.Audio());
    EXPECT_LT(BlockEnergy(silent, 0, silent.Frames()), 1e-12);
    EXPECT_TRUE(StepEveryFrame(f, 300));
    for (std::size_t i = f.AudioFrom; i < f.Starts.size(); ++i)
        ASSERT_EQ(ReadGlobalGain(TFrameHeader::Decode(f.Frame(i)), f.Frame(i), 0, 0), 255);
}

TEST(GainSteps, DecibelsRoundToWholeStepsOnce)
{
    struct TCase {
        double AskedDb;
        int Steps;
        double Db;
    };
    // One step is 20·log10(2)/4 ≈ 1.505 dB: 0.8 dB is 0.53 steps and rounds to 1, 2.2 is 1.46 and
    // rounds to 1, and 1e9 is held at 255; Db is the rounded steps given back to two decimals,
    // such as -4 → -6.02.
    const TCase cases[] = {
        {-6.0, -4, -6.02}, {-3.0, -2, -3.01}, {0.7, 0, 0.0}, {0.8, 1, 1.51},
        {2.2, 1, 1.51},    {2.3, 2, 3.01},    {-100.0, -66, -99.34}, {1e9, 255, 383.81},
    };
    for (const TCase& c : cases) {
        const TGain gain = GainOfDb(c.AskedDb);
        EXPECT_EQ(gain.Steps, c.Steps) << c.AskedDb;
        EXPECT_DOUBLE_EQ(gain.Db, c.Db) << c.AskedDb;
    }
}

TEST(GainSteps, RaisingIsRefusedWhereItWouldClip)
{
    // A peak of half full scale takes 4 steps (exactly 2×), not 5.
    EXPECT_EQ(LargestUnclippedSteps(0.5), 4);
    EXPECT_FALSE(ClippingRefusal(4, 0.5));
    const std::optional<std::string> refusal = ClippingRefusal(5, 0.5);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("+7.53 dB"), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find("the largest gain that fits is +6.02 dB"), std::string::npos) << *refusal;
    EXPECT_FALSE(ClippingRefusal(-10, 1.5)); // lowering never clips
    EXPECT_TRUE(ClippingRefusal(1, 1.0));
    // A peak that is already over full scale leaves no room to raise at all, so the largest gain
    // that fits is reported as +0.00 dB.
    EXPECT_NE(ClippingRefusal(1, 1.2)->find("fits is +0.00 dB"), std::string::npos);
}

} // namespace

namespace {

TEST(ReplayGain, ValuesAsTheTagsWriteThem)
{
    // The text is -18 dB minus the loudness, so -10.41 gives -7.59 and -23 gives 5.00 with no plus
    // sign; peaks are written to six decimals.
    EXPECT_EQ(ReplayGainText(-10.41), "-7.59 dB");
    EXPECT_EQ(ReplayGainText(-23.0), "5.00 dB");
    EXPECT_DOUBLE_EQ(ReplayGainDb(-18.0), 0.0);
    EXPECT_EQ(ReplayGainPeakText(0.98855612), "0.988556");
    EXPECT_EQ(ReplayGainPeakText(1.0), "1.000000");
}

} // namespace
