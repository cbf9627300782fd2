#pragma once
#include <string>
#include <vector>

#include "Chapters.h"
#include "Id3v2Tag.h"
#include "Mp3Analysis.h"
#include "SaveResult.h"

// The source again with new chapters: its ID3v2 tag (or a new one) with the chapters in
// place of its own, every other frame as it was, and its audio and trailing tags byte for
// byte (see SaveWithLeadingTag). Chapters as they should be written: in order, times on
// the source's timeline.
TSaveResult SaveWithChapters(const TMp3Analysis& source, const TId3v2Source& id3v2,
                             const std::vector<TChapter>& chapters, const std::string& outputName,
                             bool overwrite = false);
