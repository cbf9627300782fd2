#pragma once
#include <cstdint>

#include "FrameHeader.h"
#include "ID3v1Io.h"

class TFileReader;

// Where the audio of a file lies: behind its leading ID3v2 tags and whatever stands between
// them and the first frame, up to its trailing tags. The analysis, the walk of a cut and
// the player all start at the same first frame through this.
struct TAudioLayout {
    bool Found = false;          // a first frame stands at AudioStart()
    std::int64_t ID3v2Size = 0;  // the leading ID3v2 tags, each whole, and zeros between them
    std::int64_t Skipped = 0;    // bytes from there to the first frame: zeros, or junk
    std::int64_t AudioEnd = 0;   // where the trailing tags begin (or the file ends)
    bool HasID3v1 = false;
    TID3v1Bytes ID3v1{};         // the last 128 bytes while HasID3v1
    bool HasAPEFooter = false;
    TFrameHeader First;          // the first frame's header while Found

    std::int64_t AudioStart() const { return ID3v2Size + Skipped; }
};

// Steps over the leading ID3v2 tags (a tag claiming more than the file holds leaves the
// file without audio) and the zeros behind them. When no frame confirmed by the one behind
// it stands there, searches on for the first frame that starts a chain of agreeing frames
// (see StartsFrameChain), so that junk left by a broken download or a crashed tag editor
// is passed over as players pass over it. Throws EMp3Error when the file cannot be read.
TAudioLayout LocateAudio(TFileReader& file);
