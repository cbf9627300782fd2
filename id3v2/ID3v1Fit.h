#pragma once
#include <vector>

#include "TagText.h"

enum class TTagField { Title, Artist, Album, Year, Comment, Track };

// The fields an ID3v1 tag built from texts would not hold as typed: more GBK bytes than
// the field has room for, characters GBK has no form for, or (the track) a text that is no
// track number from 1 to 255. In the order of TTagField; empty when all fit or no tag is
// to be written.
std::vector<TTagField> ID3v1ShortenedFields(const TTagTexts& texts);
