#include "SplitPieces.h"

#include "SilenceScan.h"

namespace {

TFilePieces Refused(const std::string& error, int exit)
{
    TFilePieces out;
    out.Error = error;
    out.Exit = exit;
    return out;
}

} // namespace

TFilePieces PiecesOfFile(const TMp3Analysis& analysis, const TSplitArgs& split, const TCueSheet* cue)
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
        points = EveryPoints(split.Every, duration);
        break;
    case TSplitBy::Silence:
        points = FindSilences(file, analysis.Timeline, split.Silence);
        break;
    case TSplitBy::Cue: {
        TCuePieces pieces = CuePieces(*cue, duration, file);
        if (!pieces.Error.empty())
            return Refused("cue sheet \"" + split.CueFile + "\" for \"" + file + "\": " + pieces.Error, 2);
        TFilePieces out;
        out.Pieces = std::move(pieces.Pieces);
        return out;
    }
    case TSplitBy::None:
        break;
    }
    TFilePieces out;
    out.Pieces = PiecesBetween(points, duration);
    return out;
}
