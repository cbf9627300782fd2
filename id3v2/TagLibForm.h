#pragma once
#include <string>

// A whole ID3v2 tag (header, frames, padding, any footer) rewritten into the form TagLib
// reads right and writes back faithfully: no footer, no extended header, a version 2.2 or
// 2.3 tag's unsynchronisation undone, no encrypted frames, and every other frame's format
// flags undone (group byte, data length, compression, unsynchronisation). tag starts with
// a well-formed header (see TID3v2Header) and holds the whole tag.
std::string TagLibForm(const std::string& tag);
