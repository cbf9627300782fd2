#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Chapters.h"
#include "TagValues.h"

// What a file's leading ID3v2 tag holds.
struct TId3v2Record {
    int Version = 0; // 2, 3 or 4
    bool Footer = false;
    TTagValues Fields; // every field set
    std::vector<TChapter> Chapters; // see ReadChapters
};

// What a save's tag says beyond its fields, where it differs from the source's.
struct TTagRendering {
    // The new file's chapters, replacing the source's chapter frames and tables (none:
    // none at all); unset: the source's are carried over as they are.
    std::optional<std::vector<TChapter>> Chapters;
    // The new file's audio is not the source's: the source's loudness values (ReplayGain
    // texts and RVA2 frames) no longer describe it and are left out.
    bool AudioChanged = false;
};

// The leading ID3v2 tag of a source file, kept as its bytes so that every cut renders its
// own copy.
class TId3v2Source {
public:
    TId3v2Source() = default;

    // Throws EMp3Error naming the file and the system's reason when it cannot be read
    // (as the engine's file reader does). A file without a whole tag at its start gives a
    // source with none.
    static TId3v2Source FromFile(const std::string& fileName);
    // bytes begin where a tag would begin; anything after the tag is ignored.
    static TId3v2Source FromBytes(std::string bytes);

    bool Present() const { return FRecord.has_value(); }
    const std::optional<TId3v2Record>& Record() const { return FRecord; }

    // The tag for a cut: the source's frames with the edits in Unicode text (a new tag when
    // the source has none), in the source's version (2.2 becomes 2.3, a new tag is 2.3). An
    // unset field keeps the source's frames as they were, an empty one removes them. Frames
    // that describe the source's audio as a whole (its length, seek tables) are left out.
    // how: the chapters and loudness values of the new file (see TTagRendering).
    // Empty when the tag would hold no frame.
    std::vector<std::uint8_t> Render(const TTagValues& edits, const TTagRendering& how = {}) const;

private:
    std::string FBytes; // the whole tag as TagLib should read it, or only its fields' frames
    std::string FOtherFrames; // then: its other frames, carried over as they stand
    std::optional<TId3v2Record> FRecord;
};
