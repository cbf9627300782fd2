#include "PieceName.h"

#include <algorithm>
#include <string_view>

#include "TimeText.h"

namespace {

// Longest file name most file systems hold, less room for ".mp3".
constexpr std::size_t MaxStemBytes = 250;

std::optional<std::string> FieldValue(std::string_view field, const TPieceNameFields& fields)
{
    if (field == "n") {
        const std::size_t width = std::max<std::size_t>(2, std::to_string(fields.Count).size());
        std::string number = std::to_string(fields.Number);
        return std::string(width > number.size() ? width - number.size() : 0, '0') + number;
    }
    if (field == "N") return std::to_string(fields.Count);
    if (field == "name") return fields.Name;
    if (field == "title") return fields.Title;
    if (field == "artist") return fields.Artist;
    if (field == "album") return fields.Album;
    if (field == "start") return MsToTimeText(fields.Start);
    if (field == "end") return MsToTimeText(fields.End);
    return std::nullopt;
}

bool FitsFileName(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) == std::string_view::npos;
}

// At most n bytes, not ending inside a UTF-8 character.
std::string CutUtf8(std::string text, std::size_t n)
{
    if (text.size() <= n)
        return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

} // namespace

std::optional<std::string> PieceNameFault(const std::string& nameTemplate)
{
    const TPieceNameFields probe;
    for (std::size_t i = 0; i < nameTemplate.size(); ++i) {
        if (nameTemplate[i] != '{')
            continue;
        const std::size_t close = nameTemplate.find('}', i);
        if (close == std::string::npos)
            return "a '{' without its '}'";
        const std::string field = nameTemplate.substr(i + 1, close - i - 1);
        if (!FieldValue(field, probe))
            return "unknown field {" + field + "} (known: {n} {name} {title} {artist} {album} {start} {end})";
        i = close;
    }
    return std::nullopt;
}

std::string PieceFileName(const std::string& nameTemplate, const TPieceNameFields& fields)
{
    std::string name;
    for (std::size_t i = 0; i < nameTemplate.size(); ++i) {
        const std::size_t close = nameTemplate[i] == '{' ? nameTemplate.find('}', i) : std::string::npos;
        const std::optional<std::string> value = close == std::string::npos
            ? std::nullopt
            : FieldValue(std::string_view(nameTemplate).substr(i + 1, close - i - 1), fields);
        if (value) {
            name += *value;
            i = close;
        } else {
            name += nameTemplate[i];
        }
    }
    for (char& c : name)
        if (!FitsFileName(static_cast<unsigned char>(c)))
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = *FieldValue("n", fields);
    return CutUtf8(name, MaxStemBytes) + ".mp3";
}

std::string FileNameStem(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}
