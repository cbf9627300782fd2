#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FrameHeader.h"

// A fixture's bytes and where its frames stand (the lame fixtures here start with their
// first frame and end with their last).
struct TFrameBytes {
    std::vector<std::uint8_t> Bytes;
    std::vector<std::size_t> Starts; // every frame, the header frame included
    std::size_t AudioFrom = 0;       // index into Starts of the first audio frame
    TFrameHeader First;              // the first audio frame's header

    static TFrameBytes Of(const std::string& fixture);
    std::size_t Length(std::size_t frame) const;
    std::uint8_t* Frame(std::size_t frame) { return Bytes.data() + Starts[frame]; }
    // The audio frames' bytes only, as a cut's stream holds them.
    std::vector<std::uint8_t> Audio() const;
};

// Samples libmpg123 decodes from a stream of audio frames, as 32-bit floats (which it does
// not clip), interleaved, every sample of every frame: no gapless trimming.
struct TDecoded {
    int Channels = 0;
    long Rate = 0;
    std::vector<float> Samples;
    std::size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
};
TDecoded DecodeFloat(const std::vector<std::uint8_t>& audio);

// The energy of the samples of frames [from, from + count) of all channels.
double BlockEnergy(const TDecoded& decoded, std::size_t from, std::size_t count);
