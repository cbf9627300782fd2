#pragma once
#include <string>

#include "Mp3Analysis.h"

// The info command's JSON object for an analysed file.
std::string InfoJson(const TMp3Analysis& info);
// The tag part: null without an ID3v1 tag.
std::string TagJson(const TMp3Analysis& info);
