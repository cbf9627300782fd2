#pragma once
#include <array>
#include <cstdint>

#include "ID3v1Tag.h"

class TSafeOutput;

using TID3v1Bytes = std::array<std::uint8_t, ID3v1TagSize>;

// Reads the last 128 bytes of a file, which start with "TAG": version 1.0 (comment of 30
// bytes, no track) or 1.1 (zero byte at offset 125, track at 126).
TID3v1Tag ReadID3v1Tag(const TID3v1Bytes& bytes);

// The 128 bytes that end a file carrying the tag: the record's first 127 bytes, with
// 0x00 and the track at offsets 125 and 126 when Track is set, and Genre last.
TID3v1Bytes ID3v1TagBytes(const TID3v1Tag& tag);

// Ends a new file with the tag. The file holds only frames written by this program, so
// the tag always goes after them: a "TAG" that happens to stand 128 bytes before the end
// is audio, not an old tag to overwrite.
void WriteID3v1Tag(TSafeOutput& output, const TID3v1Tag& tag);
