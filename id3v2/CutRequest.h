#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Chapters.h"
#include "Id3v2Tag.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"
#include "TagValues.h"
#include "TimeRange.h"

// The tags a cut carries.
struct TCutTags {
    bool ID3v1 = true; // at the end: the source's own, or built anew when Values sets a field
    bool Id3v2 = true; // at the start: the source's frames with Values over them
    TTagValues Values; // unset fields keep the source's
    // The source's chapters in the ID3v2 tag, each where its kept audio plays (see
    // RemapChapters); false: none.
    bool Chapters = true;

    bool operator==(const TCutTags&) const = default;
};

// One cut as the window and the command line ask for it: the same request gives the same
// bytes from either.
struct TCutRequest {
    std::string Source;
    // The stretches of the source the output holds, in order: one for a cut, more for a
    // join (CarryOutJoin).
    std::vector<TTimeRange> Ranges;
    TCutMode Mode = TCutMode::Exact;
    TCutTags Tags;
    std::string Output;
    // May replace an existing file of that name (the tool's --overwrite, or the window's
    // save dialog once the user said to replace it). Without it a name taken, however late,
    // fails the save.
    bool Overwrite = false;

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
// kept: what the save keeps of the source, so that the chapters follow the audio and the
// source's loudness values go when it is not the whole.
TCutTagParts CutTagParts(const TCutTags& tags, const TMp3Analysis& source, const TId3v2Source& id3v2,
                         const TKeptAudio& kept);

// What a cut of range keeps of the source, worked out from the request and the analysis
// alone: the seam where a save's own plan of the stretches it writes takes over. Exact
// (layer 3): the samples of the range, from the new file's start. Plain: the whole frames
// whose start time the range holds, the first frame's length taken for all.
TKeptAudio KeptOfCut(const TTimeRange& range, TCutMode mode, const TMp3Analysis& source);
// The whole frames a plain cut of range copies, from outFirst on in the new file (which
// then has no header frame: it plays every decoded sample).
TKeptStretch FramesKept(const TTimeRange& range, const TMp3Analysis& source, std::int64_t outFirst);
// The source's rate, frame length and timeline, with no stretch yet.
TKeptAudio NothingKept(const TMp3Analysis& source);

// Carries the request out from the source's analysis and its leading ID3v2 tag, both of
// request.Source (the window has them from opening the file; a split reads them once for
// all its pieces). Refuses as SaveSegment does; read and write failures throw EMp3Error and
// leave no output. With progress, reports and stops as SaveSegment does. The audio is a
// TCutBody saved through RunSave (SaveFrame.h).
TCutOutcome CarryOutCut(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                        TJobProgress* progress = nullptr);

// One piece of a request for many files: its stretch, its file and its own tag values.
struct TCutPiece {
    TTimeRange Range;
    std::string Output;
    TTagValues Values; // over the request's Tags.Values, for both tags
    // ID3v2's track where it differs from ID3v1's (which holds a number alone): "n/N".
    std::optional<std::string> Id3v2Track;

    bool operator==(const TCutPiece&) const = default;
};

// Many pieces of one source, each its own file (a split, the window's segment list): the
// same bytes as a cut request per piece, from one walk over the source.
struct TPiecesRequest {
    std::string Source;
    TCutMode Mode = TCutMode::Exact;
    TCutTags Tags;                 // every piece's; a piece's Values go over its Values
    std::vector<TCutPiece> Pieces; // in the order of their starts
    bool Overwrite = false;        // as TCutRequest's, for every piece

    bool operator==(const TPiecesRequest&) const = default;
};

// Called for each piece put in place (its index in the request, what was written), in
// order, and for the first piece that failed.
using TPieceWritten = std::function<void(std::size_t piece, const TCutOutcome& outcome)>;

// Carries the pieces out as CarryOutCut would each, all or nothing (a TSaveBatch): every
// piece is written to a temporary file, and only when all are written are they put in
// place; the folders they lie in are flushed once at the end. A refusal stops the request:
// the outcomes end with it, those before it Withdrawn, and no piece is left. When putting
// one in place fails, those before it are saved (in place) and the ones after it Withdrawn.
// A read or write failure throws EMp3Error saying that no piece was saved; a stop asked
// through progress (EJobCancelled) leaves no piece either. With progress, reports the share
// of all pieces.
std::vector<TCutOutcome> CarryOutPieces(const TPiecesRequest& request, const TMp3Analysis& source,
                                        const TId3v2Source& id3v2, TJobProgress* progress = nullptr,
                                        const TPieceWritten& written = {});
