// EBU R128 loudness of known signals, generated and decoded from a file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FileLoudness.h"
#include "GainSteps.h"
#include "LoudnessMeter.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "PlayerTestSupport.h"

namespace {

// A 1 kHz sine whose peak is dbfs below full scale, in every channel, interleaved.
std::vector<float> Sine(double dbfs, int channels, long rate, double seconds)
{
    // The amplitude is linear, 10^(dbfs/20): -23 dBFS gives about 0.0708 and -20 dBFS about 0.1.
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    // The frame count truncates toward zero. For example, 20 s at 22050 Hz gives 441000 frames,
    // which the Frames check below expects exactly.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<double>(rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    // The phase comes from the frame index alone, so every channel of a frame holds the same
    // value. At 8000 Hz a cycle spans 8 frames.
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(amplitude * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / static_cast<double>(rate)));
    return samples;
}

TLoudnessMeter Measured(const std::vector<float>& samples, int channels, long rate)
{
    TLoudnessMeter meter(channels, rate);
    // In pieces, as a decoder hands them over.
    const std::size_t piece = 1000 * static_cast<std::size_t>(channels);
    // The last piece can be shorter than 1000 frames when the length is not a multiple of it.
    for (std::size_t at = 0; at < samples.size(); at += piece)
        meter.Add(samples.data() + at, std::min(piece, samples.size() - at) / static_cast<std::size_t>(channels));
    return meter;
}

TEST(Loudness, KnownSinesReadTheirLoudness)
{
    struct TCase {
        double Dbfs;
        int Channels;
        long Rate;
        double Lufs;
    };
    // EBU Tech 3341 case 1: -23 dBFS in both channels reads -23.0 LUFS; one channel alone
    // counts half the energy.
    const TCase cases[] = {
        {-23.0, 2, 48000, -23.0}, {-20.0, 2, 48000, -20.0}, {-23.0, 2, 44100, -23.0},
        {-23.0, 1, 22050, -26.0}, {-33.0, 2, 8000, -33.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dbfs) + " dBFS, " + std::to_string(c.Channels) + " channels, "
                     + std::to_string(c.Rate) + " Hz");
        // Each case measures a 20 s tone.
        const TLoudness loudness = Measured(Sine(c.Dbfs, c.Channels, c.Rate, 20.0), c.Channels, c.Rate).Result();
        ASSERT_TRUE(loudness.Audible());
        EXPECT_NEAR(loudness.IntegratedLufs, c.Lufs, 0.1);
        // A steady tone has one loudness throughout, so its loudness range is close to zero.
        EXPECT_NEAR(loudness.RangeLu, 0.0, 0.1);
        // The true-peak check allows 0.2 dB, twice the sample peak's tolerance.
        EXPECT_NEAR(loudness.TruePeakDb(), c.Dbfs, 0.2);
        // SamplePeak is linear, so it is turned into dB here before it is compared.
        EXPECT_NEAR(20.0 * std::log10(loudness.SamplePeak), c.Dbfs, 0.1);
        // Frames counts per-channel frames. For example, 20 s at 48000 Hz gives 960000.
        EXPECT_EQ(loudness.Frames, static_cast<std::size_t>(20 * c.Rate));
    }
}

TEST(Loudness, SilenceHasNoLoudness)
{
    // Five seconds of stereo zeros: 480000 samples, none above zero.
    const TLoudness silent = Measured(std::vector<float>(2 * 48000 * 5, 0.0f), 2, 48000).Result();
    EXPECT_FALSE(silent.Audible());
    EXPECT_EQ(silent.SamplePeak, 0.0);
    // A meter that was never fed reads as inaudible too, and so does an album of no tracks.
    EXPECT_FALSE(TLoudnessMeter(2, 48000).Result().Audible());
    EXPECT_FALSE(AlbumLoudness({}).Audible());
}

TEST(Loudness, AnAlbumPoolsItsTracks)
{
    const TLoudnessMeter loud = Measured(Sine(-20.0, 2, 44100, 10.0), 2, 44100);
    const TLoudnessMeter quiet = Measured(Sine(-26.0, 2, 44100, 10.0), 2, 44100);
    // Each track is 10 s of stereo at 44.1 kHz, 6 dB apart.
    const TLoudness album = AlbumLoudness({&loud, &quiet});
    // The mean of the two tracks' energies: 10 log10((10^-2 + 10^-2.6) / 2).
    EXPECT_NEAR(album.IntegratedLufs, 10.0 * std::log10((0.01 + std::pow(10.0, -2.6)) / 2.0), 0.1);
    // The album's true peak is the louder track's -20 dBFS.
    EXPECT_NEAR(album.TruePeakDb(), -20.0, 0.2);
    // The pooled blocks sit at two levels about 6 LU apart, so the range is well above zero.
    EXPECT_GT(album.RangeLu, 4.0);
    // Frames add up over the tracks: 2 × 441000 = 882000.
    EXPECT_EQ(album.Frames, 2u * 10 * 44100);
}

TEST(Loudness, AFileIsMeasuredOnTheSamplesItPlays)
{
    // lame's output of a 1 kHz sine at -23 dBFS in both channels, 4 s at 22.05 kHz.
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath("lv_sine1k_23dbfs_22k.mp3"));
    ASSERT_TRUE(analysis.Valid);
    std::int64_t reached = 0;
    // Each report must not go backward. Returning true lets measuring go on.
    TJobProgress progress([&](std::int64_t done, std::int64_t) {
        EXPECT_GE(done, reached);
        reached = done;
        return true;
    });
    const TLoudnessMeter meter = MeasureFileLoudness(analysis.FileName, analysis.Timeline, &progress);
    const TLoudness loudness = meter.Result();
    EXPECT_NEAR(loudness.IntegratedLufs, -23.0, 0.1);
    EXPECT_NEAR(loudness.TruePeakDb(), -23.0, 0.2);
    EXPECT_EQ(loudness.Frames, static_cast<std::size_t>(analysis.Timeline.Samples));
    // Progress counts from the start of the raw decode, so it ends at RawStart plus the playable
    // Samples, not at Samples alone.
    EXPECT_EQ(reached, analysis.Timeline.RawStart + analysis.Timeline.Samples);
    // The peak the same decode found bounds a raise: 15 steps (22.6 dB) fit, 16 do not.
    EXPECT_EQ(LargestUnclippedSteps(loudness.SamplePeak), 15);
    EXPECT_TRUE(ClippingRefusal(16, loudness.SamplePeak));
}

TEST(Loudness, MeasuringStopsWhenAskedAndFailsForWhatIsNoMp3)
{
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath("lv_cbr64_joint_44k.mp3"));
    int reports = 0;
    // The third report returns false, which asks the measuring to stop.
    TJobProgress stop([&](std::int64_t, std::int64_t) { return ++reports < 3; });
    EXPECT_THROW(MeasureFileLoudness(analysis.FileName, analysis.Timeline, &stop), EJobCancelled);
    // Exactly three reports reach the callback before the throw.
    EXPECT_EQ(reports, 3);
    // The timeline belongs to another file; a file that is not an MP3 fails with EMp3Error before
    // it is used.
    EXPECT_THROW(MeasureFileLoudness(FixturePath("wav_renamed.mp3"), analysis.Timeline), EMp3Error);
}

} // namespace
