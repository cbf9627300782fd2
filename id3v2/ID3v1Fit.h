#pragma once
#include <vector>

#include "TagText.h"

// The text fields an ID3v1 tag built from the values would not hold as given: more GBK
// bytes than the field has room for, characters GBK has no form for, or (the track) a text
// that is no track number from 1 to 255. In the order of TTagField; empty when all fit.
std::vector<TTagField> ID3v1ShortenedFields(const TTagValues& values);
