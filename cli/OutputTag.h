#pragma once
#include "CliArgs.h"
#include "ID3v1Tag.h"
#include "Mp3Analysis.h"
#include "TagText.h"

// The tag a cut writes: none with noTag; the source's own, byte for byte, when no field is
// edited; otherwise the source's fields (or empty ones) with the edits, built by the same
// rules as the editor's save.
TID3v1Tag OutputTag(const TMp3Analysis& source, bool noTag, const TTagEdits& edits);

// The texts an edited tag is built from: the source's fields (or empty ones) with the edits.
TTagTexts EditedTagTexts(const TMp3Analysis& source, const TTagEdits& edits);
