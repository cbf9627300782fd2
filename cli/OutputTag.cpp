#include "OutputTag.h"

#include "TagText.h"

namespace {

TTagTexts SourceTexts(const TMp3DataInfo& source)
{
    TTagTexts texts;
    if (source.ID3v1Size != ID3v1TagSize)
        return texts;
    const TID3v1Tag& tag = source.Tag;
    texts.Title = TagFieldText(tag.Title, sizeof tag.Title);
    texts.Artist = TagFieldText(tag.Artist, sizeof tag.Artist);
    texts.Album = TagFieldText(tag.Album, sizeof tag.Album);
    texts.Year = TagFieldText(tag.Year, sizeof tag.Year);
    texts.Comment = TagFieldText(tag.Comment, sizeof tag.Comment);
    if (tag.Track > 0)
        texts.Track = std::to_string(tag.Track);
    texts.GenreIndex = tag.Genre < Mp3GenreCount ? tag.Genre : -1;
    return texts;
}

} // namespace

TID3v1Tag OutputTag(const TMp3DataInfo& source, bool noTag, const TTagEdits& edits)
{
    if (noTag)
        return TID3v1Tag{};
    if (!edits.Any()) {
        if (source.ID3v1Size == ID3v1TagSize && HasTagHeader(source.Tag))
            return source.Tag;
        return TID3v1Tag{};
    }
    TTagTexts texts = SourceTexts(source);
    texts.Include = true;
    if (edits.Title) texts.Title = *edits.Title;
    if (edits.Artist) texts.Artist = *edits.Artist;
    if (edits.Album) texts.Album = *edits.Album;
    if (edits.Year) texts.Year = *edits.Year;
    if (edits.Comment) texts.Comment = *edits.Comment;
    if (edits.Track) texts.Track = *edits.Track;
    if (edits.GenreIndex) texts.GenreIndex = *edits.GenreIndex;
    return BuildID3v1Tag(texts);
}
