#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "SilentFrame.h"

// What a seam's window is encoded from and must hold.
struct TSeamWindowInput {
    THeaderBytes Like{};   // a source frame: version, rate, channel mode
    int Bitrate = 0;       // bitrate index of the stream (CBR) or the highest of the frames replaced (VBR)
    bool KeepBitrate = false; // a CBR stream: the frames keep that bitrate where they can
    std::int64_t Frames = 0;
    // The samples the window is to decode to, relative to its first frame's first raw
    // sample (negative: before the window), interleaved, zeros where there are none.
    std::function<std::vector<std::int16_t>(std::int64_t first, std::int64_t end)> Pcm;
    // The last bytes of main data before the frame after the window, which that frame
    // reaches back into; empty when none follows or it needs none.
    std::vector<std::uint8_t> Reservoir;
};

// The window's frames, encoded anew with libmp3lame (constant bitrate, no reservoir of its
// own) and laid out so that their main data leaves room at the end for Reservoir. A CBR
// stream's (KeepBitrate): encoded at its bitrate where that fits, else at one down to three
// quarters of it in frames of its length, else in longer frames. A VBR stream's: encoded at
// the highest bitrate (never below Bitrate while one fits) whose frames, in the shortest
// headers that hold them, leave that room, so that the window keeps the source's
// bandwidth. Each frame decodes in the decoder's state the copied frame before the window
// leaves. Throws EMp3Error when libmp3lame fails.
std::vector<std::uint8_t> EncodeSeamWindow(const TSeamWindowInput& input);
