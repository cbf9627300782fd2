#include "TagText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "PlatformInt.h"

namespace {

bool IsGbkLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsGbkTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE);
}

// Bytes of the bad GBK character at text: a lead byte takes its trail only when that is
// one, so a quote or a line end after a broken lead byte stays in the text.
std::size_t BadGbkLength(const char* text, std::size_t left)
{
    return left > 1 && IsGbkLeadByte(static_cast<unsigned char>(text[0]))
            && IsGbkTrailByte(static_cast<unsigned char>(text[1]))
        ? 2
        : 1;
}

// Bytes of the UTF-8 character that starts with c (1 for a stray byte).
std::size_t Utf8CharLength(unsigned char c)
{
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    if (c >= 0xE0)
        return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2)
        return 2;
    return 1;
}

// Converts text between two encodings; an input character that cannot be converted
// becomes '?' and the conversion goes on after it.
std::string Convert(std::string_view text, const char* to, const char* from, bool fromUtf8)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip the bad character.
        std::size_t skip = fromUtf8 ? Utf8CharLength(static_cast<unsigned char>(*in)) : BadGbkLength(in, inLeft);
        skip = std::min(skip, inLeft);
        in += skip;
        inLeft -= skip;
        out += '?';
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

void PutField(char* field, std::size_t width, const std::string& utf8)
{
    std::string gbk = CutToBytes(Utf8ToGbk(utf8), width);
    std::memcpy(field, gbk.data(), gbk.size());
}

} // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert(gbk, "UTF-8", "GBK", false);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert(utf8, "GBK", "UTF-8", true);
}

std::string TagFieldText(const char* field, std::size_t width)
{
    std::size_t len = 0;
    while (len < width && field[len] != '\0')
        ++len;
    return GbkToUtf8(std::string_view(field, len));
}

std::string CutToBytes(const std::string& gbk, std::size_t n)
{
    if (gbk.size() <= n)
        return gbk;
    // Walk whole characters from the start, so a trail byte that looks like a lead byte
    // is never mistaken for one.
    std::size_t end = 0;
    while (end < n) {
        std::size_t len = IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) ? 2 : 1;
        if (end + len > n)
            break;
        end += len;
    }
    return gbk.substr(0, end);
}

int ReadTrackNumber(const std::string& text)
{
    std::int32_t n = ReadPlatformInt(text, true).value_or(0);
    return n >= 1 && n <= 255 ? n : 0;
}

TID3v1Tag BuildID3v1Tag(const TTagValues& values)
{
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    PutField(tag.Title, sizeof tag.Title, values.Text(TTagField::Title));
    PutField(tag.Artist, sizeof tag.Artist, values.Text(TTagField::Artist));
    PutField(tag.Album, sizeof tag.Album, values.Text(TTagField::Album));
    PutField(tag.Year, sizeof tag.Year, values.Text(TTagField::Year));
    const int track = ReadTrackNumber(values.Text(TTagField::Track));
    // A track number takes the comment's last two bytes (version 1.1 form).
    PutField(tag.Comment, track > 0 ? 28 : sizeof tag.Comment, values.Text(TTagField::Comment));
    tag.Track = static_cast<std::uint8_t>(track);
    tag.Genre = static_cast<std::uint8_t>(GenreNumber(values.Text(TTagField::Genre)));
    return tag;
}

TTagValues TagValuesOf(const TID3v1Tag& tag)
{
    TTagValues values;
    values.Title = TagFieldText(tag.Title, sizeof tag.Title);
    values.Artist = TagFieldText(tag.Artist, sizeof tag.Artist);
    values.Album = TagFieldText(tag.Album, sizeof tag.Album);
    values.Year = TagFieldText(tag.Year, sizeof tag.Year);
    values.Comment = TagFieldText(tag.Comment, sizeof tag.Comment);
    values.Track = tag.Track > 0 ? std::to_string(tag.Track) : std::string();
    values.Genre = tag.Genre < Mp3GenreCount ? Mp3Genres[tag.Genre] : "";
    return values;
}

TID3v1Tag EditedID3v1Tag(const std::optional<TID3v1Tag>& source, const TTagValues& edits)
{
    if (!edits.Any())
        return source && HasTagHeader(*source) ? *source : TID3v1Tag{};
    return BuildID3v1Tag(EditedID3v1Values(source, edits));
}

TTagValues EditedID3v1Values(const std::optional<TID3v1Tag>& source, const TTagValues& edits)
{
    return Overlaid(source && HasTagHeader(*source) ? TagValuesOf(*source) : TTagValues{}, edits);
}
