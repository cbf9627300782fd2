/*
 * Builds the file names of pieces from a template with fields in braces. Filled splits the
 * template into literal text and filled-in field values and replaces bytes a name cannot hold.
 * Shorten trims the parts that may shrink to fit MaxStemBytes, and PieceFileName joins the parts
 * and adds the extension. PieceNameFault checks a template before use, and the path helpers split
 * a name into stem and extension.
 */
#include "PieceName.h"

#include <algorithm>
#include <string_view>

#include "TimeText.h"

namespace {

// Longest file name most file systems hold, less room for the extension.
constexpr std::size_t MaxStemBytes = 250;

// How a part of a name may be shortened to fit: literal text and texts of fields may be,
// numbers and times never.
enum class TPartKind { Literal, Text, Whole };

struct TNamePart {
    std::string Text;
    TPartKind Kind = TPartKind::Literal;
};

std::optional<TNamePart> FieldValue(std::string_view field, const TPieceNameFields& fields)
{
    const TSegment& piece = fields.Piece;
    if (field == "n" || field == "N") {
        // Numbers are padded with zeros to the width of the count, two digits at least: piece 7 of
        // 120 gives 007, of 9 gives 07.
        const std::size_t width = std::max<std::size_t>(2, std::to_string(fields.Count).size());
        std::string number = std::to_string(field == "n" ? piece.Number : fields.Count);
        return TNamePart{std::string(width > number.size() ? width - number.size() : 0, '0') + number,
                         TPartKind::Whole};
    }
    if (field == "name") return TNamePart{fields.Name, TPartKind::Text};
    if (field == "title") return TNamePart{piece.Title, TPartKind::Text};
    if (field == "artist") return TNamePart{piece.Artist, TPartKind::Text};
    if (field == "album") return TNamePart{piece.Album, TPartKind::Text};
    if (field == "start") return TNamePart{MsToTimeText(piece.Start), TPartKind::Whole};
    if (field == "end") return TNamePart{MsToTimeText(piece.End), TPartKind::Whole};
    return std::nullopt;
}

bool FitsFileName(unsigned char c)
{
    // Refuses control bytes, DEL and the characters that Windows forbids in names; bytes from 0x80
    // up pass, so UTF-8 text survives.
    return c >= 0x20 && c != 0x7F && std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) == std::string_view::npos;
}

// At most n bytes, not ending inside a UTF-8 character.
std::string CutUtf8(std::string text, std::size_t n)
{
    if (text.size() <= n)
        return text;
    // Steps back over continuation bytes so the cut falls at the start of a character; text[n]
    // exists because n is below size here.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

std::size_t Length(const std::vector<TNamePart>& parts)
{
    std::size_t n = 0;
    for (const TNamePart& part : parts)
        n += part.Text.size();
    return n;
}

// Shortens the parts that may be to fit within limit bytes in all: the longest lose most
// (each is cut to one cap, the largest that fits), so a separator outlives a long title.
void Shorten(std::vector<TNamePart>& parts, std::size_t limit)
{
    // Whole parts never shrink: other counts their bytes, and the parts that may shrink share what
    // is left.
    std::size_t other = 0, longest = 0;
    for (const TNamePart& part : parts) {
        if (part.Kind != TPartKind::Whole)
            longest = std::max(longest, part.Text.size());
        else
            other += part.Text.size();
    }
    if (Length(parts) <= limit)
        return;
    const std::size_t room = limit > other ? limit - other : 0;
    const auto total = [&](std::size_t c) {
        std::size_t n = 0;
        for (const TNamePart& part : parts)
            if (part.Kind != TPartKind::Whole)
                n += std::min(part.Text.size(), c);
        return n;
    };
    // Binary search for the largest cap at which the capped parts fit the room. With room 10 and
    // parts of 3 and 20 bytes, cap 7 gives 3 + 7 = 10 and cap 8 gives 11, so the 20-byte part is
    // cut to 7 and the 3-byte part stays whole.
    std::size_t cap = 0, above = longest; // total(cap) fits, total(above) does not
    while (above - cap > 1) {
        const std::size_t middle = cap + (above - cap) / 2;
        (total(middle) <= room ? cap : above) = middle;
    }
    for (TNamePart& part : parts)
        if (part.Kind != TPartKind::Whole)
            part.Text = CutUtf8(part.Text, cap);
}

std::vector<TNamePart> Filled(const std::string& nameTemplate, const TPieceNameFields& fields)
{
    std::vector<TNamePart> parts;
    for (std::size_t i = 0; i < nameTemplate.size(); ++i) {
        const std::size_t close = nameTemplate[i] == '{' ? nameTemplate.find('}', i) : std::string::npos;
        std::optional<TNamePart> value = close == std::string::npos
            ? std::nullopt
            : FieldValue(std::string_view(nameTemplate).substr(i + 1, close - i - 1), fields);
        if (value) {
            parts.push_back(std::move(*value));
            i = close;
            continue;
        }
        // Text outside a known field, including a brace with no close or an unknown field name,
        // gathers into one literal part.
        if (parts.empty() || parts.back().Kind != TPartKind::Literal)
            parts.push_back({});
        parts.back().Text += nameTemplate[i];
    }
    // Replacing after filling also covers field values, so a title cannot put a slash or a colon
    // into the name.
    for (TNamePart& part : parts)
        for (char& c : part.Text)
            if (!FitsFileName(static_cast<unsigned char>(c)))
                c = '_';
    return parts;
}

} // namespace

std::string DefaultPieceTemplate(const std::vector<TSegment>& pieces)
{
    const bool titled = !pieces.empty()
        && std::all_of(pieces.begin(), pieces.end(), [](const TSegment& piece) { return !piece.Title.empty(); });
    return titled ? TitledPieceName : DefaultPieceName;
}

std::optional<std::string> PieceNameFault(const std::string& nameTemplate)
{
    // FieldValue is asked only whether it knows each name; the values of the default fields are
    // never used.
    const TPieceNameFields probe;
    for (std::size_t i = 0; i < nameTemplate.size(); ++i) {
        if (nameTemplate[i] != '{')
            continue;
        const std::size_t close = nameTemplate.find('}', i);
        if (close == std::string::npos)
            return "a '{' without its '}'";
        const std::string field = nameTemplate.substr(i + 1, close - i - 1);
        if (!FieldValue(field, probe))
            return "unknown field {" + field + "} (known: {n} {N} {name} {title} {artist} {album} {start} {end})";
        i = close;
    }
    return std::nullopt;
}

std::string PieceFileName(const std::string& nameTemplate, const TPieceNameFields& fields)
{
    std::vector<TNamePart> parts = Filled(nameTemplate, fields);
    Shorten(parts, MaxStemBytes);
    std::string name;
    for (const TNamePart& part : parts)
        name += part.Text;
    // A template that fills to nothing falls back to the piece number, so the name is never empty.
    if (name.empty())
        name = FieldValue("n", fields)->Text;
    // A leading dot or dash is replaced, so the name is neither hidden nor read as a command-line
    // option.
    if (name[0] == '.' || name[0] == '-')
        name[0] = '_';
    // This final cut also covers Whole parts that are too long for Shorten to fit.
    return CutUtf8(name, MaxStemBytes) + fields.Extension;
}

std::string FileNameExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    const std::string_view extension = name.substr(dot + 1);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An extension is 1 to 4 ASCII letters and digits with at least one letter, so "a/b.mp3" gives
    // ".mp3" while "part.001" has none.
    if (extension.empty() || extension.size() > 4 || !std::any_of(extension.begin(), extension.end(), letter)
        || !std::all_of(extension.begin(), extension.end(), [&](char c) { return letter(c) || digit(c); }))
        return {};
    return std::string(name.substr(dot));
}

std::string FileNameStem(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Removes exactly what FileNameExtension finds, so "song.mp3" gives "song" and "v1.2" stays
    // whole.
    name.resize(name.size() - FileNameExtension(name).size());
    return name;
}

std::string PieceExtension(const std::string& sourcePath)
{
    const std::string extension = FileNameExtension(sourcePath);
    return extension.empty() ? ".mp3" : extension;
}
