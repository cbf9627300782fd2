#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ID3v1Tag.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "SaveResult.h"

// Writes leading (an ID3v2 tag, say; the engine does not look into it), then the frames of
// the analysed source between start and end to outputName, followed by tag when its
// Header reads "TAG". The frames taken are those starting at or after
// start (a negative start skips nothing) whose summed time, counted as they are copied,
// stays below end - start. Refuses, writing nothing, when there is no valid analysed file,
// it is gone or has changed since, or the output cannot be written safely (see
// TSaveRefusal). Read and write failures throw EMp3Error and leave no partial output; the
// source is never opened for writing.
TSaveResult SaveSegment(const TMp3Analysis& source, TMilliseconds start, TMilliseconds end,
                        const std::string& outputName, const TID3v1Tag& tag,
                        const std::vector<std::uint8_t>& leading = {});
