#pragma once
#include <optional>
#include <string>

#include "Milliseconds.h"

// The template a piece is named by when none is given.
constexpr const char* DefaultPieceName = "{name}_{n}";

// What a piece's name may hold.
struct TPieceNameFields {
    int Number = 1;        // {n}, zero-padded to two digits or to the digits of Count
    int Count = 1;         // {N}
    std::string Name;      // {name}: the source's file name without its extension
    std::string Title;     // {title}
    std::string Artist;    // {artist}
    std::string Album;     // {album}
    TMilliseconds Start = 0; // {start}, {end}: as the window's time texts
    TMilliseconds End = 0;
};

// Why the template cannot name pieces (a field it does not know, a brace left open), or none.
std::optional<std::string> PieceNameFault(const std::string& nameTemplate);

// The template filled in, characters a file name cannot hold (and '/') made '_', and
// ".mp3" added; a name left empty is the piece's number.
std::string PieceFileName(const std::string& nameTemplate, const TPieceNameFields& fields);

// The file's name without its folders and its last extension.
std::string FileNameStem(const std::string& path);
