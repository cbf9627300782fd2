// The file's peak the waveform is scaled to: the loudest sample any level picture knows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WavePeaks.h"

namespace {

// A picture of these columns (low, high pairs), the first `done` of them known.
std::shared_ptr<TLoudnessEnvelope> Picture(const std::vector<std::pair<int, int>>& levels, int done)
{
    auto envelope = std::make_shared<TLoudnessEnvelope>();
    for (const auto& [low, high] : levels) {
        envelope->Lows.push_back(static_cast<std::int16_t>(low));
        envelope->Highs.push_back(static_cast<std::int16_t>(high));
    }
    envelope->Done = done;
    envelope->Complete = done == static_cast<int>(levels.size());
    return envelope;
}

using TLayer = TWavePeaks::TLayer;

TEST(WavePeaksScale, ThePeakIsTheLoudestKnownSampleOfAnyLayer)
{
    const std::vector<std::pair<int, int>> fine = {{-100, 200}, {-16384, 300}, {-50, 8192}, {-32768, 32767}};
    const struct {
        const char* What;
        TLayer Layer;
        std::shared_ptr<TLoudnessEnvelope> Envelope;
        TMilliseconds From, To;
        float Peak;  // of all the layers so far
    } steps[] = {
        {"nothing known", TLayer::Fine, Picture(fine, 0), 0, 40, 0.0f},
        {"a quiet start", TLayer::Fine, Picture(fine, 1), 0, 40, 200.0f / 32768},
        {"a low below", TLayer::Fine, Picture(fine, 2), 0, 40, 0.5f},
        {"a high above", TLayer::Fine, Picture(fine, 3), 0, 40, 0.5f},
        {"the overview sampled a louder one", TLayer::Overview, Picture({{-20000, 0}}, 1), 0, 40, 20000.0f / 32768},
        {"full scale below", TLayer::Fine, Picture(fine, 4), 0, 40, 1.0f},
        {"a detail cannot lower it", TLayer::Detail, Picture({{-10, 10}}, 1), 10, 20, 1.0f},
    };
    TWavePeaks peaks;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.What);
        peaks.SetLayer(s.Layer, s.Envelope, s.From, s.To);
        EXPECT_FLOAT_EQ(peaks.Peak(), s.Peak);
    }
    peaks.Clear();
    EXPECT_EQ(peaks.Peak(), 0.0f);
}

TEST(WavePeaksScale, AnotherPictureOfALayerIsScannedAfresh)
{
    TWavePeaks peaks;
    peaks.SetLayer(TLayer::Fine, Picture({{-16384, 0}, {0, 0}}, 2), 0, 20);
    EXPECT_FLOAT_EQ(peaks.Peak(), 0.5f);
    // Another stretch, or another number of columns: what the old one found goes with it.
    peaks.SetLayer(TLayer::Fine, Picture({{-100, 100}, {0, 0}}, 2), 0, 30);
    EXPECT_FLOAT_EQ(peaks.Peak(), 100.0f / 32768);
    peaks.SetLayer(TLayer::Fine, Picture({{-50, 50}}, 1), 0, 30);
    EXPECT_FLOAT_EQ(peaks.Peak(), 50.0f / 32768);
    // A picture that claims more known columns than it has, or fewer than none, is read
    // only as far as it holds.
    auto odd = Picture({{-8, 8}}, 1);
    odd->Done = 5;
    peaks.SetLayer(TLayer::Detail, odd, 0, 10);
    odd = Picture({{-4000, 4000}}, 1);
    odd->Done = -3;
    peaks.SetLayer(TLayer::Overview, odd, 0, 30);
    EXPECT_FLOAT_EQ(peaks.Peak(), 50.0f / 32768);
    // Digital silence has no peak: the waveform draws it flat.
    peaks.Clear();
    peaks.SetLayer(TLayer::Fine, Picture({{0, 0}, {0, 0}}, 2), 0, 20);
    EXPECT_EQ(peaks.Peak(), 0.0f);
    EXPECT_EQ(TWaveform::GainFor(peaks.Peak()), 1.0f);
}

}  // namespace
