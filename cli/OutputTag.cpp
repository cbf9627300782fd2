/*
 * Picks the ID3v1 tag a cut writes. With noTag it is an empty tag. Without edits it is the
 * source's tag as stored, or an empty one. Otherwise EditedTagTexts lays each given edit over the
 * source's texts, and BuildID3v1Tag builds a new tag from the result.
 */
#include "OutputTag.h"

#include "TagText.h"

TID3v1Tag OutputTag(const TMp3Analysis& source, bool noTag, const TTagEdits& edits)
{
    if (noTag)
        return TID3v1Tag{};
    if (!edits.Any()) {
        // A source tag that fails HasTagHeader counts as absent, so an unedited cut writes an
        // empty tag instead of copying it.
        if (source.HasID3v1Tag() && HasTagHeader(source.Tag))
            return source.Tag;
        return TID3v1Tag{};
    }
    return BuildID3v1Tag(EditedTagTexts(source, edits));
}

TTagTexts EditedTagTexts(const TMp3Analysis& source, const TTagEdits& edits)
{
    TTagTexts texts = source.HasID3v1Tag() ? TagTextsOf(source.Tag) : TTagTexts{};
    texts.Include = true;
    if (edits.Title) texts.Title = *edits.Title;
    if (edits.Artist) texts.Artist = *edits.Artist;
    if (edits.Album) texts.Album = *edits.Album;
    if (edits.Year) texts.Year = *edits.Year;
    if (edits.Comment) texts.Comment = *edits.Comment;
    if (edits.Track) texts.Track = *edits.Track;
    if (edits.GenreIndex) texts.GenreIndex = *edits.GenreIndex;
    return texts;
}
