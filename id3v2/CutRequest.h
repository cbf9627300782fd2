#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Id3v2Tag.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"
#include "TagValues.h"

// A stretch of the source's time.
struct TCutRange {
    TMilliseconds Start = 0;
    std::optional<TMilliseconds> End; // none: to the end of the file

    bool operator==(const TCutRange&) const = default;
};

// The tags a cut carries.
struct TCutTags {
    bool ID3v1 = true; // at the end: the source's own, or built anew when Values sets a field
    bool Id3v2 = true; // at the start: the source's frames with Values over them
    TTagValues Values; // unset fields keep the source's

    bool operator==(const TCutTags&) const = default;
};

// One cut as the window and the command line ask for it: the same request gives the same
// bytes from either.
struct TCutRequest {
    std::string Source;
    // The stretches of the source the output holds, in order: one for a cut, more for a
    // join (CarryOutJoin).
    std::vector<TCutRange> Ranges;
    TCutMode Mode = TCutMode::Exact;
    TCutTags Tags;
    std::string Output;

    bool operator==(const TCutRequest&) const = default;
};

// What a cut wrote.
struct TCutOutcome {
    TSaveResult Saved;
    bool ID3v1 = false; // an ID3v1 tag ends the output
    bool Id3v2 = false; // an ID3v2 tag starts it
    // The fields the ID3v1 tag could not hold as given (see ID3v1ShortenedFields); empty
    // when it was not built from values.
    std::vector<TTagField> ShortenedInID3v1;
};

// The tags a cut's output gets: leading bytes (the ID3v2 tag) and the ID3v1 tag after the
// audio, with what the outcome says of them (Saved left empty).
struct TCutTagParts {
    std::vector<std::uint8_t> Leading;
    TID3v1Tag ID3v1{};
    TCutOutcome Outcome;
};
TCutTagParts CutTagParts(const TCutTags& tags, const TMp3Analysis& source, const TId3v2Source& id3v2);

// Carries the request out from the source's analysis and its leading ID3v2 tag, both of
// request.Source (the window has them from opening the file; a split reads them once for
// all its pieces). Refuses as SaveSegment does; read and write failures throw EMp3Error and
// leave no output. With progress, reports and stops as SaveSegment does.
TCutOutcome CarryOutCut(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                        TJobProgress* progress = nullptr);
