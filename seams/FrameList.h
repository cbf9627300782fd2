#pragma once
#include <cstdint>
#include <vector>

#include "FrameHeader.h"

class TFileReader;
class TJobProgress;

// Where one audio frame of the source lies.
struct TFramePlace {
    std::int64_t Pos = 0;
    int Length = 0;
    std::uint8_t Bitrate = 0; // the header's bitrate index
};

// Every audio frame of a source in order, as the cut's walk finds them.
struct TFrameList {
    std::vector<TFramePlace> Frames;
    TFrameHeader First;
    // All frames share the first one's version, layer, rate and channels.
    bool OneFormat = true;
    std::int64_t Ticks = 0; // their summed playing time
    bool Vbr = false;       // their bitrates vary

    std::int64_t Count() const { return static_cast<std::int64_t>(Frames.size()); }
};

// Walks the audio between audioStart and audioEnd once. Read failures throw EMp3Error.
TFrameList ListFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                      TJobProgress* progress = nullptr);
