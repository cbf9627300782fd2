#pragma once
#include <string>

#include "CliArgs.h"
#include "TagText.h"

// The note that tells which edited fields the ID3v1 tag built from values cannot hold as
// given; empty when all fit. withId3v2: an ID3v2 tag keeps them whole.
std::string ShortenedNote(const TTagValues& values, const TTagValues& edits, bool withId3v2);
