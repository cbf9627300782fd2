#pragma once
#include <string>

// ReplayGain 2.0: the gain that brings a track to -18 LUFS, and its peak, as the
// REPLAYGAIN_* tags write them.
constexpr double ReplayGainReferenceLufs = -18.0;

// -18 LUFS - loudness, in dB.
double ReplayGainDb(double integratedLufs);
// "-7.59 dB"
std::string ReplayGainText(double integratedLufs);
// A linear peak (1 is full scale) as "0.988556".
std::string ReplayGainPeakText(double linearPeak);
