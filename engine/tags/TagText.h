#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "ID3v1Tag.h"

// ID3v1 text fields are GBK (code page 936) bytes; the rest of the program speaks UTF-8.
std::string GbkToUtf8(std::string_view gbk);
// Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// A fixed-width tag field as UTF-8: its bytes up to the first zero byte (or all of them).
std::string TagFieldText(const char* field, std::size_t width);

// The longest start of the GBK text with at most n bytes that does not end in the first
// byte of a double-byte character.
std::string CutToBytes(const std::string& gbk, std::size_t n);

// The platform's integer reading of a track number text (decimal, or hex after "$", "x"
// or "0x"); 1..255 is a track number, anything else gives 0.
int ReadTrackNumber(const std::string& text);

// What the user typed for a tag, in UTF-8. GenreIndex -1 means no genre chosen.
struct TTagTexts {
    bool Include = false;
    std::string Title, Artist, Album, Year, Comment, Track;
    int GenreIndex = -1;
};

// The record to save: all zero (no tag) when Include is false.
TID3v1Tag BuildID3v1Tag(const TTagTexts& texts);

// A tag read from a file as texts, included: the fields as UTF-8, the track as its number
// (empty for 0), and a genre number without a name (148..255) as no genre.
TTagTexts TagTextsOf(const TID3v1Tag& tag);
