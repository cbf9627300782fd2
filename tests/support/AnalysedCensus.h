#pragma once
#include "FileReader.h"
#include "FrameCensus.h"
#include "Mp3Analysis.h"

// The census of a valid analysed file, walked anew over the file as it is now (the check
// that the analysis counted what a cut would copy); an invalid analysis gives an empty one.
inline TFrameCensus CountFrames(const TMp3Analysis& analysis)
{
    if (!analysis.Valid)
        return {};
    TFileReader source(analysis.FileName);
    return CountFrames(source, analysis.AudioStart(), analysis.AudioEnd());
}
