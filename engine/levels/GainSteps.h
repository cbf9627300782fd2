#pragma once
#include <optional>
#include <string>

// One global_gain step: 2^(1/4) in amplitude, 5 log10(2) = 1.505 dB.
constexpr double GainStepDb = 1.5051499783199060;

// A gain as it is applied: whole steps, and their dB rounded to hundredths for reports
// (-4 steps are -6.02 dB).
struct TGain {
    int Steps = 0;
    double Db = 0.0;
};

// The whole steps nearest to db (halves away from zero), at most 255 either way (0 for a
// value that is no number): the one rounding of every gain asked in dB, a loudness target
// included.
TGain GainOfDb(double db);
TGain GainOfSteps(int steps);

// Layer 1 and 2 have no global_gain: the refusal of gain and fades there ("layer 2 has no
// per-granule gain; fades need layer 3"); nothing for layer 3.
std::optional<std::string> NoGranuleGainRefusal(int layer);

// The most steps a decoded peak (linear, full scale 1) may be raised without clipping:
// every decoded sample scales by exactly 2^(steps / 4). Negative when it clips already.
int LargestUnclippedSteps(double decodedPeak);

// Why raising by `steps` would clip a stream whose decoded peak is decodedPeak, naming the
// largest gain that fits; nothing when it does not clip (lowering never does).
std::optional<std::string> ClippingRefusal(int steps, double decodedPeak);
