/*
 * Converts gains between dB and whole global_gain steps, and words the refusals for layers without
 * per-granule gain and for raises that would clip.
 */
#include "GainSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TGain GainOfSteps(int steps)
{
    return {steps, std::round(steps * GainStepDb * 100.0) / 100.0};
}

TGain GainOfDb(double db)
{
    if (!std::isfinite(db))
        return GainOfSteps(0);
    // No more steps than take any global_gain from one end of its range to the other.
    return GainOfSteps(static_cast<int>(std::lround(std::clamp(db / GainStepDb, -255.0, 255.0))));
}

std::optional<std::string> NoGranuleGainRefusal(int layer)
{
    if (layer == 3)
        return std::nullopt;
    return "layer " + std::to_string(layer) + " has no per-granule gain; fades need layer 3";
}

int LargestUnclippedSteps(double decodedPeak)
{
    if (!(decodedPeak > 0.0))
        return 255; // silence: any raise fits
    // 2^(steps / 4) × peak <= 1.
    return static_cast<int>(std::floor(-4.0 * std::log2(decodedPeak) + 1e-9));
}

std::optional<std::string> ClippingRefusal(int steps, double decodedPeak)
{
    const int largest = LargestUnclippedSteps(decodedPeak);
    // Lowering, no change, or a raise within the limit needs no refusal.
    if (steps <= 0 || steps <= largest)
        return std::nullopt;
    const TGain asked = GainOfSteps(steps);
    // A peak that clips already reports 0 dB as the largest gain that fits, rather than a negative
    // gain.
    const TGain fits = GainOfSteps(std::max(largest, 0));
    char text[200];
    std::snprintf(text, sizeof text,
                  "a gain of %+.2f dB would clip (decoded peak %.2f dBFS); the largest gain that fits is %+.2f dB",
                  asked.Db, 20.0 * std::log10(decodedPeak), fits.Db);
    return std::string(text);
}
