#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Segments.h"

// The templates a piece is named by when none is given: the titles when every piece has
// one of its own (DefaultPieceTemplate decides), else the source's name and the number.
constexpr const char* TitledPieceName = "{n} {title}";
constexpr const char* DefaultPieceName = "{name}_{n}";
std::string DefaultPieceTemplate(const std::vector<TSegment>& pieces);

// What a piece's name may hold: the piece itself ({n} its Number, zero-padded to two digits
// or to the digits of Count; {title}, {artist}, {album}; {start}, {end} as the window's
// time texts) and what it was cut from.
struct TPieceNameFields {
    TSegment Piece;
    int Count = 1;                  // {N}
    std::string Name;               // {name}: the source's stem (FileNameStem)
    std::string Extension = ".mp3"; // the source's (PieceExtension)
};

// Why the template cannot name pieces (a field it does not know, a brace left open), or none.
std::optional<std::string> PieceNameFault(const std::string& nameTemplate);

// The template filled in: characters a file name cannot hold (and '/') made '_', a leading
// '.' or '-' made '_' (no hidden names, none taken for an option), the extension added; a
// name left empty is the piece's number. A name too long for a file system is shortened in
// its longest texts, literal or a field's; {n}, {N}, {start} and {end} stay whole.
std::string PieceFileName(const std::string& nameTemplate, const TPieceNameFields& fields);

// The one rule for a file's extension: the last ".xyz" of its name when that is one to
// four letters or digits, one at least a letter, after a name of its own ("a.mp3" has
// ".mp3"; "take.1", ".hidden" and "song" have none).
std::string FileNameExtension(const std::string& path);

// The file's name without its folders and its extension (FileNameExtension).
std::string FileNameStem(const std::string& path);

// The extension pieces of this source get: the source's own, ".mp3" when it has none.
std::string PieceExtension(const std::string& sourcePath);
