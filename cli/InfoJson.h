#pragma once
#include <optional>
#include <string>

#include "Id3v2Tag.h"
#include "Mp3Analysis.h"

// The info command's JSON object for an analysed file and its leading ID3v2 tag.
std::string InfoJson(const TMp3Analysis& info, const std::optional<TId3v2Record>& id3v2);
// The tag part: null without an ID3v1 tag.
std::string TagJson(const TMp3Analysis& info);
// The ID3v2 part: null without an ID3v2 tag.
std::string Id3v2Json(const std::optional<TId3v2Record>& id3v2);
// The chapters of the ID3v2 tag: [{"id", "title", "startMs", "endMs"}...], empty without.
std::string ChaptersJson(const std::optional<TId3v2Record>& id3v2);
