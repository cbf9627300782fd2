#pragma once
#include <cstdint>

#include "FrameHeader.h"

class TFileReader;
class TSafeOutput;

// What one step of the walk handled: audio bytes and their playing time (in ticks); both
// 0 for anything that is not an audio frame.
struct TFrameStep {
    std::int64_t Bytes = 0;
    std::int64_t Ticks = 0;
    bool InfoFrame = false; // a "Xing"/"Info"/"VBRI" frame was stepped over
};

// Walks the audio of a source from one frame to the next between a start position and
// the end of the audio (before the trailing tags). Every step moves strictly forward.
// After data that is not a frame the walk searches byte by byte and takes a header only
// when the header right after its frame agrees with it (or its frame ends the audio);
// while in step, a header that agrees with the previous frame is taken at once.
// "Xing"/"Info"/"VBRI" frames are stepped over uncounted, an ID3v2 tag in the audio is
// stepped over whole, and an incomplete last frame ends the walk.
class TFrameWalk {
public:
    TFrameWalk(TFileReader& source, std::int64_t start, std::int64_t audioEnd);

    std::int64_t Position() const { return FPos; }
    // No frame can start at or after this position.
    bool AtEnd() const { return FPos >= FAudioEnd - 4; }

    TFrameStep SkipFrame() { return Step(nullptr); }
    TFrameStep CopyFrame(TSafeOutput& output) { return Step(&output); }

private:
    TFrameStep Step(TSafeOutput* output);

    TFileReader& FSource;
    std::int64_t FPos;
    std::int64_t FAudioEnd;
    bool FInStep = false;
    TFrameHeader FPrevious;
};

// Skips frames while the summed time of those skipped is below ms. Afterwards the walk
// stands at the first frame starting at or after ms.
void SkipToTime(TFrameWalk& walk, TMilliseconds ms);

// True when a frame ending at frameEnd leaves no room for another header before the
// end of the audio.
inline bool EndsAudio(std::int64_t frameEnd, std::int64_t audioEnd)
{
    return frameEnd <= audioEnd && audioEnd - frameEnd < 4;
}

// True when a header at pos is a frame the way the walk finds one after non-frame data:
// valid, complete, and followed by an agreeing header or by the end of the audio.
bool IsConfirmedFrame(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                      TFrameHeader* header = nullptr);
