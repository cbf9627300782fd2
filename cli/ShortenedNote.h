#pragma once
#include <string>
#include <vector>

#include "CliArgs.h"

// The note that names the edited fields among those the ID3v1 tag shortened; empty when
// none is. withId3v2: an ID3v2 tag keeps them whole.
std::string ShortenedNote(const std::vector<TTagField>& shortened, const TTagValues& edits, bool withId3v2);
