#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ID3v1Tag.h"
#include "TagValues.h"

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

// A tag of the values: the header, the texts as GBK cut to their fields (unset ones empty),
// the track number when the track reads as one, and the genre's number (none, 255, for a
// name not in the list).
TID3v1Tag BuildID3v1Tag(const TTagValues& values);

// A tag read from a file as values, every field set: the texts as UTF-8, the track as its
// number (empty for 0), the genre's name (empty for a number without one, 148..255).
TTagValues TagValuesOf(const TID3v1Tag& tag);

// The ID3v1 tag of a cut from a source with the given tag (or none): without edits the
// source's own, byte for byte, or none; with edits, built from EditedID3v1Values.
TID3v1Tag EditedID3v1Tag(const std::optional<TID3v1Tag>& source, const TTagValues& edits);
// The source tag's values (or empty ones) with the edits over them.
TTagValues EditedID3v1Values(const std::optional<TID3v1Tag>& source, const TTagValues& edits);
