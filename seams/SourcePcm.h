#pragma once
#include <cstdint>
#include <vector>

#include "FrameList.h"

class TFileReader;

// Decodes stretches of a layer 3 source's raw stream with libmpg123, each from enough
// frames before it that the reservoir and the filterbank have settled.
class TSourcePcm {
public:
    TSourcePcm(TFileReader& source, const TFrameList& frames);

    int Channels() const { return FChannels; }
    // The raw samples [first, end) (interleaved, 16 bit), zeros where the stream has none.
    // Throws EMp3Error when libmpg123 cannot decode.
    std::vector<std::int16_t> Decode(std::int64_t first, std::int64_t end);

private:
    TFileReader& FSource;
    const TFrameList& FFrames;
    int FChannels = 0;
    int FSamplesPerFrame = 0;
};
