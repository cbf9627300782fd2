#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CueFile.h"
#include "Mp3Analysis.h"
#include "Segments.h"
#include "SplitArgs.h"

// The pieces of one file, or why there are none and the exit status that says so
// (2: the points asked for cannot cut this file; 1: it could not be read).
struct TFilePieces {
    std::vector<TSegment> Pieces;
    std::string Error;
    int Exit = 0;
};

// The pieces the split arguments cut the analysed file into: they cover it whole, numbered
// from 1. The silences are found by decoding the file once. More than limit pieces (what
// is left of --max-pieces) are refused with the count, before they are made.
TFilePieces PiecesOfFile(const TMp3Analysis& analysis, const TSplitArgs& split, const TCueSheet* cue,
                         std::size_t limit);
