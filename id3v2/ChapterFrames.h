#pragma once
#include <vector>

#include <taglib/id3v2tag.h>
#include <taglib/tstring.h>

#include "Chapters.h"

// The chapters of a tag: its CHAP frames, in the order of its top-level CTOC when that is
// ordered (nested tables opened where they are listed, then the chapters it leaves out by
// start), else by start. A title is the chapter's own TIT2; a chapter frame with an id seen
// before is left out; nothing in the frames' contents can make this fail.
std::vector<TChapter> ReadChapters(const TagLib::ID3v2::Tag& tag);

// Replaces the tag's CHAP and CTOC frames with the chapters, in their order: a CHAP frame
// each (times in milliseconds, byte offsets unknown, the title as TIT2 in textEncoding; the
// other frames embedded in the source's chapter of the same id, such as its picture, kept)
// and one ordered top-level CTOC listing them (through nested tables when there are more
// than one table lists). None of either when chapters is empty. Ids that are empty or
// repeated are made unique.
void ReplaceChapters(TagLib::ID3v2::Tag& tag, const std::vector<TChapter>& chapters,
                     TagLib::String::Type textEncoding);

// Takes out the source's loudness values: TXXX frames described REPLAYGAIN_... in any
// letter case, and RVA2 frames.
void RemoveLoudnessFrames(TagLib::ID3v2::Tag& tag);
