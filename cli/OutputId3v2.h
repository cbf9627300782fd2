#pragma once
#include <cstdint>
#include <vector>

#include "CliArgs.h"
#include "Id3v2Tag.h"

// The ID3v2 tag a cut writes before its audio: none with noId3v2; otherwise the source's
// tag with the edited fields (a new tag when the source has none and a field is edited).
std::vector<std::uint8_t> OutputId3v2(const TId3v2Source& source, bool noId3v2, const TTagEdits& edits);
