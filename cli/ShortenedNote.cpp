#include "ShortenedNote.h"

#include "ID3v1Fit.h"

namespace {

// The field's option name without its dashes, or nothing when it was not edited.
const char* EditedName(TTagField field, const TTagEdits& edits)
{
    switch (field) {
    case TTagField::Title: return edits.Title ? "title" : nullptr;
    case TTagField::Artist: return edits.Artist ? "artist" : nullptr;
    case TTagField::Album: return edits.Album ? "album" : nullptr;
    case TTagField::Year: return edits.Year ? "year" : nullptr;
    case TTagField::Comment: return edits.Comment ? "comment" : nullptr;
    case TTagField::Track: return edits.Track ? "track" : nullptr;
    }
    return nullptr;
}

} // namespace

std::string ShortenedNote(const TTagTexts& texts, const TTagEdits& edits, bool withId3v2)
{
    std::string names;
    for (TTagField field : ID3v1ShortenedFields(texts))
        if (const char* name = EditedName(field, edits))
            names += (names.empty() ? "" : ", ") + std::string(name);
    if (names.empty())
        return {};
    return "note: the ID3v1 tag holds " + names
        + " shortened (too long for its field, characters GBK lacks, or no track number 1-255); "
        + (withId3v2 ? "the ID3v2 tag keeps the whole text" : "with --no-id3v2 no tag keeps the whole text");
}
