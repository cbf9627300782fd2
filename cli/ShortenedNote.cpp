/*
 * Names, in the order given, the shortened fields that were also edited, joined with commas. A
 * field that was shortened but not edited is left out, so an unedited cut gets no note.
 */
#include "ShortenedNote.h"

std::string ShortenedNote(const std::vector<TTagField>& shortened, const TTagValues& edits, bool withId3v2)
{
    std::string names;
    for (TTagField field : shortened)
        if (edits[field])
            names += (names.empty() ? "" : ", ") + std::string(TagOptionName(field));
    if (names.empty())
        return {};
    return "note: the ID3v1 tag holds " + names
        + " shortened (too long for its field, characters GBK lacks, or no track number 1-255); "
        + (withId3v2 ? "the ID3v2 tag keeps the whole text" : "with --no-id3v2 no tag keeps the whole text");
}
