#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Mp3Analysis.h"
#include "SaveResult.h"

// Writes leading (a new ID3v2 tag) and then the analysed source from its first audio frame
// to its end as it stands: every frame, header frame included, and the trailing tags, so
// that the new file's audio is the source's byte for byte. Bytes counts all written before
// an ID3v1 tag; DurationMs is the source's. Refuses as SaveSegment does; read and write
// failures throw EMp3Error and leave no output. overwrite: an existing output may be replaced.
TSaveResult SaveWithLeadingTag(const TMp3Analysis& source, const std::vector<std::uint8_t>& leading,
                               const std::string& outputName, bool overwrite = false);
