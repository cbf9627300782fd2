/*
 * Checks each ID3v1 text field against the width of its slot in a value-initialised TID3v1Tag,
 * converting it to GBK and back, and lists the fields that would be cut or altered.
 */
#include "ID3v1Fit.h"

namespace {

bool Fits(const std::string& utf8, std::size_t width)
{
    const std::string gbk = Utf8ToGbk(utf8);
    // A field fits only when its GBK bytes fit the slot and convert back to the same UTF-8, so a
    // character GBK lacks fails even in a short text.
    return gbk.size() <= width && GbkToUtf8(gbk) == utf8;
}

} // namespace

std::vector<TTagField> ID3v1ShortenedFields(const TTagValues& values)
{
    std::vector<TTagField> shortened;
    const TID3v1Tag tag{};
    using F = TTagField;
    const bool hasTrack = ReadTrackNumber(values.Text(F::Track)) > 0;
    // A track number takes the comment's last two bytes.
    const std::size_t commentWidth = hasTrack ? sizeof tag.Comment - 2 : sizeof tag.Comment;
    const struct {
        TTagField Field;
        bool Fits;
    } checks[] = {
        {F::Title, Fits(values.Text(F::Title), sizeof tag.Title)},
        {F::Artist, Fits(values.Text(F::Artist), sizeof tag.Artist)},
        {F::Album, Fits(values.Text(F::Album), sizeof tag.Album)},
        {F::Year, Fits(values.Text(F::Year), sizeof tag.Year)},
        {F::Comment, Fits(values.Text(F::Comment), commentWidth)},
        {F::Track, hasTrack || values.Text(F::Track).empty()},
    };
    for (const auto& check : checks)
        if (!check.Fits)
            shortened.push_back(check.Field);
    return shortened;
}
