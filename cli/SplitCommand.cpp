/*
 * Runs the split command in two passes. First every source is analysed, cut into segments and
 * planned, and all plans are checked together; then the pieces are written. TSplitSource carries
 * one file's analysis, ID3v2 source, segments and request between the passes. The running count
 * planned makes --max-pieces a limit over all files. Each written piece becomes a JSON object, and
 * the objects are printed as one list at the end.
 */
#include <sys/stat.h>

#include <ostream>

#include "AnalyseSource.h"
#include "Commands.h"
#include "CutRequest.h"
#include "Json.h"
#include "PiecePlan.h"
#include "SplitPieces.h"

namespace {

// One file to split, analysed once for all its pieces, and its planned request.
struct TSplitSource {
    TMp3Analysis Analysis;
    TId3v2Source Id3v2;
    TPiecesRequest Request;
    std::vector<TSegment> Segments;
};

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string PiecesJson(const std::vector<std::string>& objects)
{
    std::string list = "[";
    // Example: objects A and B give [A, B]; no objects give [].
    for (std::size_t i = 0; i < objects.size(); ++i)
        list += (i ? ", " : "") + objects[i];
    return TJsonObject().Raw("pieces", list + "]").Text();
}

TPiecesAsk AskOf(const TCliArgs& args, const TSplitSource& source)
{
    TPiecesAsk ask;
    ask.Source = source.Analysis.FileName;
    ask.Duration = source.Analysis.DurationMs;
    ask.Segments = source.Segments;
    // Only layer 3 sources are cut exactly; --plain or any other layer gives plain mode.
    ask.Mode = args.Plain || source.Analysis.Layer != 3 ? TCutMode::Plain : TCutMode::Exact;
    ask.Tags.ID3v1 = !args.NoTag;
    ask.Tags.Id3v2 = !args.NoId3v2;
    ask.Tags.Chapters = !args.NoChapters;
    ask.Over = args.Tag;
    // Pieces of a cue sheet are its tracks; other pieces keep the track of the source.
    ask.NumberTracks = args.Split.By == TSplitBy::Cue;
    ask.NameTemplate = args.Split.NameTemplate;
    ask.Folder = args.Split.OutputDir;
    ask.Overwrite = args.Overwrite;
    return ask;
}

// Analyses one source and plans its pieces; the exit status when it cannot.
int PlanSource(const std::string& file, const TCliArgs& args, const TCueFile& cue, std::size_t& planned,
               std::vector<TSplitSource>& sources, std::ostream& err)
{
    std::optional<TMp3Analysis> analysis = AnalyseSource(file, err);
    if (!analysis)
        return 1;
    if (!analysis->Valid || !analysis->HoldsAudio()) {
        err << "tessary-cut: " << (analysis->Valid ? NoAudioText(file) : NotAnMp3Text(file)) << '\n';
        return 1;
    }
    std::optional<TId3v2Source> id3v2 = ReadId3v2Source(file, err);
    if (!id3v2)
        return 1;
    TFilePieces pieces = PiecesOfFile(*analysis, args.Split, cue.Sheet ? &*cue.Sheet : nullptr,
                                      args.Split.MaxPieces - planned);
    if (pieces.Exit != 0) {
        err << "tessary-cut: " << pieces.Error << '\n';
        return pieces.Exit;
    }
    planned += pieces.Pieces.size();
    // AskOf reads the segments from the stored source, so they are moved in before the request is
    // planned.
    TSplitSource& source = sources.emplace_back(TSplitSource{std::move(*analysis), std::move(*id3v2), {}, {}});
    source.Segments = std::move(pieces.Pieces);
    source.Request = PlanPieces(AskOf(args, source), source.Analysis, source.Id3v2);
    return 0;
}

// Writes one source's pieces, adding each to written; false when one was refused.
bool WritePieces(const TSplitSource& source, std::vector<std::string>& written, std::ostream& err)
{
    bool refused = false;
    CarryOutPieces(source.Request, source.Analysis, source.Id3v2, nullptr,
                   [&](std::size_t i, const TCutOutcome& outcome) {
                       const TSaveResult& saved = outcome.Saved;
                       const std::string& output = source.Request.Pieces[i].Output;
                       if (!saved.Saved()) {
                           err << "tessary-cut: " << saved.Reason << '\n';
                           refused = true;
                           return;
                       }
                       // A piece with no audio frame is still written and listed; it only draws a
                       // warning.
                       if (saved.DurationMs == 0)
                           err << "tessary-cut: warning: no audio frame lies in the piece \"" << output << "\"\n";
                       written.push_back(TJsonObject()
                                             .Path("output", output)
                                             .Int("startMs", source.Segments[i].Start)
                                             .Int("endMs", source.Segments[i].End)
                                             .Int("bytes", saved.Bytes)
                                             .Int("durationMs", saved.DurationMs)
                                             .Text());
                   });
    return !refused;
}

} // namespace

int RunSplit(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    const TSplitArgs& split = args.Split;
    // Checked before any file is analysed, so a wrong folder is reported at once.
    if (!IsFolder(split.OutputDir)) {
        err << "tessary-cut: --output-dir \"" << split.OutputDir << "\" is not a folder\n";
        return 1;
    }
    TCueFile cue;
    if (split.By == TSplitBy::Cue) {
        // The cue sheet is read once and shared by every source file. A sheet that cannot be read
        // exits 2, as a bad argument does.
        cue = ReadCueFile(split.CueFile);
        if (!cue.Sheet) {
            err << "tessary-cut: " << cue.Error << '\n';
            return 2;
        }
    }
    // Every file analysed and every piece planned and named before anything is written.
    std::vector<std::string> files{args.File};
    files.insert(files.end(), args.MoreFiles.begin(), args.MoreFiles.end());
    std::vector<TSplitSource> sources;
    std::size_t planned = 0;
    for (const std::string& file : files)
        if (const int exit = PlanSource(file, args, cue, planned, sources, err); exit != 0)
            return exit;
    std::vector<TPiecesRequest> requests;
    for (const TSplitSource& source : sources)
        requests.push_back(source.Request);
    // Faults across all requests together are found here. A name shared by two pieces exits 2; any
    // other fault exits 1.
    if (const TPiecesFault fault = PiecesFault(requests); fault.Kind != TPiecesFaultKind::None) {
        err << "tessary-cut: " << PiecesFaultText(fault) << '\n';
        return fault.Kind == TPiecesFaultKind::SameName ? 2 : 1;
    }
    std::vector<std::string> written;
    for (const TSplitSource& source : sources)
        if (!WritePieces(source, written, err))
            return 1;
    out << PiecesJson(written) << '\n';
    return 0;
}
