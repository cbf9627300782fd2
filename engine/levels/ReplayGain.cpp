/*
 * Turns an integrated loudness into ReplayGain tag text: the gain is reference minus loudness, so
 * -10.41 LUFS gives "-7.59 dB".
 */
#include "ReplayGain.h"

#include <cstdio>

double ReplayGainDb(double integratedLufs)
{
    return ReplayGainReferenceLufs - integratedLufs;
}

std::string ReplayGainText(double integratedLufs)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dB", ReplayGainDb(integratedLufs));
    return text;
}

std::string ReplayGainPeakText(double linearPeak)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", linearPeak);
    return text;
}
