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
    std::uint16_t Crc = 0;    // the music CRC of its bytes alone (see TCrcJoin)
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

// Walks the audio between audioStart and audioEnd once, taking each frame's CRC on the way
// so that the join need not read the frames it copies again. Read failures throw EMp3Error.
// expected: about how many frames there are (room is made for them at once).
TFrameList ListFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                      std::int64_t expected = 0, TJobProgress* progress = nullptr);
