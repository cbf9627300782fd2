#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameHeader.h"

// The header of a layer 3 frame in the format of the stream frame whose header is like
// (version, sample rate, channel mode), without CRC and padding, whose frame is at least
// minLength bytes: like's own bitrate when that is long enough, else the lowest that is.
// All zero when no bitrate is.
THeaderBytes FittingHeader(const std::uint8_t* like, int minLength);

// The header of like's format with the highest bitrate: its longest frame.
THeaderBytes LongestHeader(const std::uint8_t* like);

// A frame whose side information is all zero, so that it decodes to silence and leaves
// the decoder as it found it, and whose main-data area ends with the n bytes of
// reservoir for the frame after it (n must fit in the area).
std::vector<std::uint8_t> SilentFrame(const THeaderBytes& header, const std::uint8_t* reservoir,
                                      std::size_t n);

// count silent frames in a row that carry the n reservoir bytes for the frame after them,
// packed against the last one's end: every frame but the first has its main-data area
// full, and points back (main_data_begin) at the bytes the frames before it hold, so that
// a decoder keeps them all. n must fit in count areas.
std::vector<std::vector<std::uint8_t>> CarrierFrames(const THeaderBytes& header, const std::uint8_t* reservoir,
                                                     std::size_t n, int count);
