#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "FrameHeader.h"

class TFileReader;
class TSafeOutput;

// What one step of the walk handled: audio bytes and their playing time (in ticks); both
// 0 for anything that is not an audio frame.
struct TFrameStep {
    std::int64_t Bytes = 0;
    std::int64_t Ticks = 0;
    bool InfoFrame = false; // a "Xing"/"Info"/"VBRI" frame was stepped over
    TFrameHeader Header;    // the audio frame's header; invalid when Bytes is 0
};

// Walks the audio of a source from one frame to the next between a start position and
// the end of the audio (before the trailing tags). Every step moves strictly forward.
// After data that is not a frame the walk scans on to the next 0xFF byte (or an ID3v2 tag's
// "I") and takes a header only
// when the header right after its frame agrees with it (or its frame ends the audio);
// while in step, a header that agrees with the previous frame is taken at once.
// "Xing"/"Info"/"VBRI" frames are stepped over uncounted, a well-formed ID3v2 tag in the
// audio whose end is followed by a frame (or the end of the audio) is stepped over whole,
// and an incomplete last frame ends the walk.
class TFrameWalk {
public:
    TFrameWalk(TFileReader& source, std::int64_t start, std::int64_t audioEnd);

    std::int64_t Position() const { return FPos; }
    // No frame can start at or after this position.
    bool AtEnd() const { return FPos >= FAudioEnd - 4; }

    TFrameStep SkipFrame() { return Step(nullptr); }
    TFrameStep CopyFrame(TSafeOutput& output) { return Step(&output); }
    // The bytes of the audio frame the last step took (its Bytes long), until the next
    // step: those who look into every frame need not read it again.
    const std::uint8_t* Frame() const { return FFrame.data(); }

private:
    TFrameStep Step(TSafeOutput* output);

    TFileReader& FSource;
    std::int64_t FPos;
    std::int64_t FAudioEnd;
    bool FInStep = false;
    TFrameHeader FPrevious;
    std::array<std::uint8_t, MaxFrameLength> FFrame{};
};

// Skips frames while the summed time of those skipped is below ms, counting on from
// skipped (the frames before the walk's start). Afterwards the walk stands at the first
// frame starting at or after ms; returns that frame's start in ticks.
std::int64_t SkipToTime(TFrameWalk& walk, TMilliseconds ms, std::int64_t skipped = 0);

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

// Where the walk looks next after a position that holds no frame: the first byte from pos on
// that may start a frame or an ID3v2 tag, or the last place a header fits when none does.
std::int64_t NextCandidate(TFileReader& source, std::int64_t pos, std::int64_t audioEnd);

// Headers in a row that must agree before a frame found by searching counts as the start
// of the audio.
constexpr int ChainToConfirm = 3;

// True when a header at pos starts ChainToConfirm headers in a row that agree with it
// (same version, layer and sample rate), each where the frame before it ends, or a shorter
// chain of at least two complete frames whose last ends the audio.
bool StartsFrameChain(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                      TFrameHeader* header = nullptr);

// The first position from `from` on that starts a frame chain (see StartsFrameChain),
// found by scanning for 0xFF bytes through the buffer.
std::optional<std::int64_t> FindFrameChain(TFileReader& source, std::int64_t from,
                                           std::int64_t audioEnd, TFrameHeader* header = nullptr);
