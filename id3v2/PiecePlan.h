#pragma once
// The plan of pieces, below the command line and the window: segments (from split points,
// every-N points, a cue sheet, silences or the window's segment list), the source's tags,
// given tag values and a name template become the pieces request (CutRequest.h) and what
// stops it before anything is written. `split` and the window's save-all both plan here;
// a join's kept ranges too.
#include <cstddef>
#include <string>
#include <vector>

#include "CutRequest.h"
#include "Id3v2Tag.h"
#include "Mp3Analysis.h"
#include "Segments.h"
#include "TagValues.h"
#include "TimeRange.h"

// What pieces are asked for.
struct TPiecesAsk {
    std::string Source;            // the file the pieces are cut from
    TMilliseconds Duration = 0;    // its length: a piece that reaches it runs to the end
    std::vector<TSegment> Segments; // in the order of their starts, numbered from 1
    TCutMode Mode = TCutMode::Exact;
    TCutTags Tags;   // every piece's tags as a cut's; the segments' texts go over Tags.Values
    TTagValues Over; // over the segments' texts (the command line's tag options)
    // Each piece's track: n in ID3v1, n/N in ID3v2 (unless Over sets the track).
    bool NumberTracks = true;
    std::string NameTemplate; // empty: DefaultPieceTemplate(Segments)
    std::string Folder;       // where the pieces go
    bool Overwrite = false;   // existing files may be replaced
};

// The texts a source gives what its pieces do not set: its ID3v2 tag's where it has them,
// else its ID3v1 tag's.
TTagValues SourceTexts(const TMp3Analysis& source, const TId3v2Source& id3v2);

// The template the ask names its pieces by: its own, else the default for its segments.
std::string PieceTemplate(const TPiecesAsk& ask);

// The file name (no folder) of the piece at index; sourceTexts fill the fields that neither
// Over, the segment nor Tags.Values give.
std::string PlannedPieceName(const TPiecesAsk& ask, std::size_t index, const TTagValues& sourceTexts);

// The request for the ask: every piece with its range, file and tag values.
TPiecesRequest PlanPieces(const TPiecesAsk& ask, const TTagValues& sourceTexts);
TPiecesRequest PlanPieces(const TPiecesAsk& ask, const TMp3Analysis& source, const TId3v2Source& id3v2);

// The most pieces one request makes unless asked for more (--max-pieces).
constexpr std::size_t DefaultMaxPieces = 10000;

// What stops pieces before anything is written.
enum class TPiecesFaultKind {
    None,
    TooMany,        // Count pieces over Limit
    SameName,       // two pieces would both be Path
    ReplacesSource, // the piece Path would replace its source
    Exists,         // Existing (Path the first) exist and overwriting was not asked
};

struct TPiecesFault {
    TPiecesFaultKind Kind = TPiecesFaultKind::None;
    std::string Path;
    std::vector<std::string> Existing;
    std::size_t Count = 0, Limit = 0;
};

// TooMany when count is over limit.
TPiecesFault PiecesCountFault(std::size_t count, std::size_t limit);

// What stops these requests (one per source) being written together: two pieces of one
// name, a piece over its source, files that exist (unless the request may overwrite).
TPiecesFault PiecesFault(const std::vector<TPiecesRequest>& requests);

// The fault as the command line prints it.
std::string PiecesFaultText(const TPiecesFault& fault);

// The ranges a join keeps: those given, or with remove everything the given ones leave of
// a file of this duration.
std::vector<TTimeRange> KeptRanges(const std::vector<TTimeRange>& given, bool remove, TMilliseconds duration);

// The ranges of segments joined, as a piece's: one that reaches the duration runs to the end.
std::vector<TTimeRange> SegmentRanges(const std::vector<TSegment>& segments, TMilliseconds duration);

// The first given range that holds no time ("range 2 (0:01.000) is empty"), or empty.
std::string EmptyRangeFault(const std::vector<TTimeRange>& given);
