#include "ID3v1Fit.h"

namespace {

bool Fits(const std::string& utf8, std::size_t width)
{
    const std::string gbk = Utf8ToGbk(utf8);
    return gbk.size() <= width && GbkToUtf8(gbk) == utf8;
}

} // namespace

std::vector<TTagField> ID3v1ShortenedFields(const TTagTexts& texts)
{
    std::vector<TTagField> shortened;
    if (!texts.Include)
        return shortened;
    const TID3v1Tag tag{};
    const bool hasTrack = ReadTrackNumber(texts.Track) > 0;
    // A track number takes the comment's last two bytes.
    const std::size_t commentWidth = hasTrack ? sizeof tag.Comment - 2 : sizeof tag.Comment;
    const struct {
        TTagField Field;
        bool Fits;
    } checks[] = {
        {TTagField::Title, Fits(texts.Title, sizeof tag.Title)},
        {TTagField::Artist, Fits(texts.Artist, sizeof tag.Artist)},
        {TTagField::Album, Fits(texts.Album, sizeof tag.Album)},
        {TTagField::Year, Fits(texts.Year, sizeof tag.Year)},
        {TTagField::Comment, Fits(texts.Comment, commentWidth)},
        {TTagField::Track, hasTrack || texts.Track.empty()},
    };
    for (const auto& check : checks)
        if (!check.Fits)
            shortened.push_back(check.Field);
    return shortened;
}
