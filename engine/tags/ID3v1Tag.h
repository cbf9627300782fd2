#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#pragma pack(push, 1)
// The first 127 bytes are tag offsets 0..126 exactly as in the file; Track and Genre follow.
struct TID3v1Tag {
    char Header[3];
    char Title[30];
    char Artist[30];
    char Album[30];
    char Year[4];
    char Comment[30];
    std::uint8_t Track;
    std::uint8_t Genre;
};
#pragma pack(pop)
static_assert(sizeof(TID3v1Tag) == 129);

constexpr int ID3v1TagSize = 128;
constexpr int Mp3GenreCount = 148;

// Genre names, index = genre number.
extern const std::array<const char*, Mp3GenreCount> Mp3Genres;

// The number of the genre of that name in any letter case; -1 for a name not in the list
// (and for none).
int GenreNumber(std::string_view name);

// True when the record's Header is exactly "TAG".
bool HasTagHeader(const TID3v1Tag& tag);
