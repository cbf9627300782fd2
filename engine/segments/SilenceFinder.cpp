#include "SilenceFinder.h"

#include <algorithm>
#include <cmath>

#include "GaplessTimeline.h"

namespace {

// The level of digital silence: below every threshold one may give.
constexpr double SilenceDb = -200.0;

} // namespace

double LevelDb(double sumSquares, std::int64_t n)
{
    if (n <= 0 || sumSquares <= 0)
        return SilenceDb;
    const double rms = std::sqrt(sumSquares / static_cast<double>(n)) / 32768.0;
    return std::max(SilenceDb, 20.0 * std::log10(rms));
}

TQuietRuns::TQuietRuns(int sampleRate, TSilenceSettings settings)
    : FRate(std::max(1, sampleRate)), FSettings(settings)
{
}

void TQuietRuns::Add(double levelDb, std::int64_t samples)
{
    if (samples <= 0)
        return;
    if (levelDb <= FSettings.ThresholdDb) {
        if (FQuietFrom < 0)
            FQuietFrom = FAt;
    } else {
        // A run that began at the stream's first sample is the leading silence.
        if (FQuietFrom > 0) {
            const std::int64_t length = FAt - FQuietFrom;
            if (SamplesToMsRoundedUp(length, FRate) >= FSettings.MinLengthMs)
                FPoints.push_back(MsOfSample(FQuietFrom + length / 2, FRate));
        }
        FQuietFrom = -1;
    }
    FAt += samples;
}

TSilenceFinder::TSilenceFinder(int sampleRate, int channels, TSilenceSettings settings)
    : FChannels(std::max(1, channels)),
      FWindow(std::max(1, sampleRate / SilenceWindowsPerSecond)),
      FRuns(sampleRate, settings)
{
}

void TSilenceFinder::Add(const std::int16_t* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double v = samples[i];
        FSumSquares += v * v;
        if (++FValues % FChannels == 0 && ++FFilled == FWindow)
            CloseWindow();
    }
}

void TSilenceFinder::CloseWindow()
{
    FRuns.Add(LevelDb(FSumSquares, FValues), FFilled);
    FSumSquares = 0;
    FValues = 0;
    FFilled = 0;
}

std::vector<TMilliseconds> TSilenceFinder::Finish()
{
    if (FFilled > 0)
        CloseWindow();
    // A quiet run still open reaches the end: the trailing silence, no point.
    return FRuns.Points();
}
