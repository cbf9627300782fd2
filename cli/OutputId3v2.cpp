/*
 * Builds the output's ID3v2 tag bytes from the source tag and the edits, or no bytes when the
 * ID3v2 tag is turned off.
 */
#include "OutputId3v2.h"

#include "ID3v1Tag.h"

std::vector<std::uint8_t> OutputId3v2(const TId3v2Source& source, bool noId3v2, const TTagEdits& edits)
{
    if (noId3v2)
        return {};
    TId3v2Edits id3v2{edits.Title, edits.Artist, edits.Album, edits.Year, edits.Comment, edits.Track, {}};
    if (edits.GenreIndex)
        id3v2.Genre = *edits.GenreIndex >= 0 ? Mp3Genres[*edits.GenreIndex] : "";
    return source.Render(id3v2);
}
