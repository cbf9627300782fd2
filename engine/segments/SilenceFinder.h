#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Milliseconds.h"

// What counts as a silence to split at: every short window of the stretch no louder than
// ThresholdDb (RMS, dB below full scale), for at least MinLengthMs.
struct TSilenceSettings {
    double ThresholdDb = -50.0;
    TMilliseconds MinLengthMs = 1000;
};

// The stretch of audio each level is measured over.
constexpr int SilenceWindowsPerSecond = 100;

// Split points from a stream of window levels: the middle of every run of quiet windows at
// least the minimum length long. A run that opens the stream or reaches its end gives no
// point: silence at the very start and end stays in the first and last piece.
class TQuietRuns {
public:
    TQuietRuns(int sampleRate, TSilenceSettings settings);

    // The level of the next window, of `samples` samples (per channel).
    void Add(double levelDb, std::int64_t samples);
    // The points so far, in milliseconds of the stream, in order.
    const std::vector<TMilliseconds>& Points() const { return FPoints; }

private:
    int FRate;
    TSilenceSettings FSettings;
    std::int64_t FAt = 0;        // samples added so far
    std::int64_t FQuietFrom = -1; // start of the running quiet run, -1 outside one
    std::vector<TMilliseconds> FPoints;
};

// Levels of interleaved 16-bit samples, window by window, into a TQuietRuns. Feed the
// samples of the file's timeline from its first on, then Finish.
class TSilenceFinder {
public:
    TSilenceFinder(int sampleRate, int channels, TSilenceSettings settings);

    void Add(const std::int16_t* samples, std::size_t count);
    // The split points; a last, shorter window is measured too.
    std::vector<TMilliseconds> Finish();

private:
    void CloseWindow();

    int FChannels;
    std::int64_t FWindow;  // samples per channel in a window
    std::int64_t FFilled = 0;
    double FSumSquares = 0;
    std::int64_t FValues = 0;
    TQuietRuns FRuns;
};

// RMS of sumSquares over n 16-bit values, in dB below full scale; very low for silence.
double LevelDb(double sumSquares, std::int64_t n);
