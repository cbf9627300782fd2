#include "SplitPieces.h"

#include <cerrno>
#include <fstream>

#include "FileErrorText.h"
#include "SilenceScan.h"

namespace {

// A cue sheet longer than this is no cue sheet (a few hundred tracks take some kilobytes).
constexpr std::streamsize MaxCueBytes = 1 << 20;

TFilePieces Refused(const std::string& error, int exit)
{
    TFilePieces out;
    out.Error = error;
    out.Exit = exit;
    return out;
}

} // namespace

TCueFile ReadCueFile(const std::string& path)
{
    TCueFile out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.Error = FileErrorText("read", path, errno);
        return out;
    }
    std::string bytes(static_cast<std::size_t>(MaxCueBytes) + 1, '\0');
    in.read(bytes.data(), MaxCueBytes + 1);
    if (in.bad()) {
        out.Error = FileErrorText("read", path, errno);
        return out;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > static_cast<std::size_t>(MaxCueBytes)) {
        out.Error = "cue sheet \"" + path + "\": too large for a cue sheet";
        return out;
    }
    TCueParse parse = ParseCueSheet(bytes);
    if (!parse.Sheet)
        out.Error = "cue sheet \"" + path + "\": " + parse.Error;
    out.Sheet = std::move(parse.Sheet);
    return out;
}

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
