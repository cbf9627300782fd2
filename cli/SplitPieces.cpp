/*
 * Turns the split arguments into one file's segments. --at, --every and --silence produce cut
 * points that PiecesBetween turns into pieces, while a cue sheet gives its pieces directly. Each
 * way is held to limit before the pieces are made. Faults found here come back in TFilePieces with
 * a message and exit 2.
 */
#include "SplitPieces.h"

#include "PiecePlan.h"
#include "SilenceScan.h"

namespace {

TFilePieces Refused(const std::string& error, int exit)
{
    TFilePieces out;
    out.Error = error;
    out.Exit = exit;
    return out;
}

TFilePieces TooMany(const std::string& file, std::size_t count, std::size_t limit)
{
    return Refused("\"" + file + "\": " + PiecesFaultText(PiecesCountFault(count, limit)), 2);
}

} // namespace

TFilePieces PiecesOfFile(const TMp3Analysis& analysis, const TSplitArgs& split, const TCueSheet* cue,
                         std::size_t limit)
{
    const TMilliseconds duration = analysis.DurationMs;
    const std::string& file = analysis.FileName;
    std::vector<TMilliseconds> points;
    switch (split.By) {
    case TSplitBy::At:
        if (std::optional<std::string> fault = SplitPointsFault(split.At, duration))
            return Refused("\"" + file + "\": " + *fault, 2);
        points = split.At;
        break;
    case TSplitBy::Every:
        // Counted before a point is made: a tiny step over a long file is refused at once.
        if (const std::int64_t count = EveryPieceCount(split.Every, duration);
            count > static_cast<std::int64_t>(limit))
            return TooMany(file, static_cast<std::size_t>(count), split.MaxPieces);
        points = EveryPoints(split.Every, duration);
        break;
    case TSplitBy::Silence:
        points = FindSilences(file, analysis.Timeline, split.Silence);
        break;
    case TSplitBy::Cue: {
        TCuePieces pieces = CuePieces(*cue, duration, file);
        if (!pieces.Error.empty())
            return Refused("cue sheet \"" + split.CueFile + "\" for \"" + file + "\": " + pieces.Error, 2);
        if (pieces.Pieces.size() > limit)
            return TooMany(file, pieces.Pieces.size(), split.MaxPieces);
        TFilePieces out;
        out.Pieces = std::move(pieces.Pieces);
        return out;
    }
    // None leaves points empty, so it reaches the check below with a count of 1.
    case TSplitBy::None:
        break;
    }
    // n points give n+1 pieces: --at 1:00,2:00 makes 3, which is refused when limit is 2.
    if (points.size() + 1 > limit)
        return TooMany(file, points.size() + 1, split.MaxPieces);
    TFilePieces out;
    out.Pieces = PiecesBetween(points, duration);
    return out;
}
