/*
 * Saves the source behind its ID3v2 tag, re-rendered with no field changes and with the given
 * chapters in place of its own.
 */
#include "ChapterSave.h"

#include "RetagSave.h"

TSaveResult SaveWithChapters(const TMp3Analysis& source, const TId3v2Source& id3v2,
                             const std::vector<TChapter>& chapters, const std::string& outputName,
                             bool overwrite)
{
    TTagRendering how;
    how.Chapters = chapters;
    return SaveWithLeadingTag(source, id3v2.Render({}, how), outputName, overwrite);
}
