#include <sys/stat.h>

#include <ostream>
#include <set>

#include "AnalyseSource.h"
#include "Commands.h"
#include "CutRequest.h"
#include "FileIdentity.h"
#include "Json.h"
#include "SplitPieces.h"
#include "TagText.h"

namespace {

// One file to split, analysed once for all its pieces.
struct TSplitSource {
    TMp3Analysis Analysis;
    TId3v2Source Id3v2;
};

struct TPlannedPiece {
    std::size_t Source = 0;
    TSegment Segment;
    int Count = 0; // pieces of its file
    std::string Output;
    TTagValues Id3v1Edits, Id3v2Edits;
};

// The source's own texts for a piece's name: its ID3v2 tag's where it has them, else its
// ID3v1 tag's.
TPieceNameFields SourceTexts(const TSplitSource& source)
{
    TPieceNameFields fields;
    fields.Name = FileNameStem(source.Analysis.FileName);
    const TTagValues v1 = source.Analysis.HasID3v1Tag() ? TagValuesOf(source.Analysis.Tag) : TTagValues{};
    const TTagValues v2 = source.Id3v2.Present() ? source.Id3v2.Record()->Fields : TTagValues{};
    const auto fuller = [&](TTagField field) {
        return !v2.Text(field).empty() ? v2.Text(field) : v1.Text(field);
    };
    fields.Title = fuller(TTagField::Title);
    fields.Artist = fuller(TTagField::Artist);
    fields.Album = fuller(TTagField::Album);
    return fields;
}

// The edits a piece's tags get: the cue sheet's texts, then the command line's over them.
// ID3v1 holds a track number alone, ID3v2 the number and the count.
void SetEdits(TPlannedPiece& piece, const TTagValues& given, bool fromCue)
{
    TTagValues edits;
    if (fromCue) {
        if (!piece.Segment.Title.empty()) edits.Title = piece.Segment.Title;
        if (!piece.Segment.Artist.empty()) edits.Artist = piece.Segment.Artist;
        if (!piece.Segment.Album.empty()) edits.Album = piece.Segment.Album;
    }
    TTagValues noTrack = given;
    noTrack.Track.reset();
    edits = Overlaid(edits, noTrack);
    piece.Id3v1Edits = piece.Id3v2Edits = edits;
    if (given.Track) {
        piece.Id3v1Edits.Track = piece.Id3v2Edits.Track = given.Track;
    } else if (fromCue) {
        piece.Id3v1Edits.Track = std::to_string(piece.Segment.Number);
        piece.Id3v2Edits.Track = std::to_string(piece.Segment.Number) + "/" + std::to_string(piece.Count);
    }
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string PiecesJson(const std::vector<std::string>& objects)
{
    std::string list = "[";
    for (std::size_t i = 0; i < objects.size(); ++i)
        list += (i ? ", " : "") + objects[i];
    return TJsonObject().Raw("pieces", list + "]").Text();
}

} // namespace

int RunSplit(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    const TSplitArgs& split = args.Split;
    if (!IsFolder(split.OutputDir)) {
        err << "tessary-cut: --output-dir \"" << split.OutputDir << "\" is not a folder\n";
        return 1;
    }
    TCueFile cue;
    if (split.By == TSplitBy::Cue) {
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
    std::vector<TPlannedPiece> plan;
    for (const std::string& file : files) {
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
        const TFilePieces pieces = PiecesOfFile(*analysis, split, cue.Sheet ? &*cue.Sheet : nullptr);
        if (pieces.Exit != 0) {
            err << "tessary-cut: " << pieces.Error << '\n';
            return pieces.Exit;
        }
        sources.push_back({std::move(*analysis), std::move(*id3v2)});
        const TPieceNameFields own = SourceTexts(sources.back());
        for (const TSegment& segment : pieces.Pieces) {
            TPlannedPiece piece;
            piece.Source = sources.size() - 1;
            piece.Segment = segment;
            piece.Count = static_cast<int>(pieces.Pieces.size());
            SetEdits(piece, args.Tag, split.By == TSplitBy::Cue);
            TPieceNameFields fields = own;
            fields.Number = segment.Number;
            fields.Count = piece.Count;
            fields.Title = piece.Id3v2Edits.Title.value_or(own.Title);
            fields.Artist = piece.Id3v2Edits.Artist.value_or(own.Artist);
            fields.Album = piece.Id3v2Edits.Album.value_or(own.Album);
            fields.Start = segment.Start;
            fields.End = segment.End;
            piece.Output = split.OutputDir + "/" + PieceFileName(split.NameTemplate, fields);
            plan.push_back(std::move(piece));
        }
    }

    std::set<std::string> names;
    for (const TPlannedPiece& piece : plan) {
        if (!names.insert(piece.Output).second) {
            err << "tessary-cut: two pieces would both be \"" << piece.Output
                << "\"; give --name a field that tells them apart, such as {n}\n";
            return 2;
        }
        for (const TSplitSource& source : sources)
            if (IsSameExistingFile(piece.Output, source.Analysis.FileName)) {
                err << "tessary-cut: the piece \"" << piece.Output << "\" would replace its source\n";
                return 1;
            }
        if (!split.Overwrite && IdentityOf(piece.Output).Size >= 0) {
            err << "tessary-cut: \"" << piece.Output << "\" exists (--overwrite replaces it)\n";
            return 1;
        }
    }

    // One request per source, carried out as the window's segment list is.
    std::vector<std::string> written;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        const TSplitSource& source = sources[index];
        TPiecesRequest request;
        request.Source = source.Analysis.FileName;
        request.Mode = args.Plain || source.Analysis.Layer != 3 ? TCutMode::Plain : TCutMode::Exact;
        request.Tags.ID3v1 = !args.NoTag;
        request.Tags.Id3v2 = !args.NoId3v2;
        request.Tags.Chapters = !args.NoChapters;
        std::vector<const TPlannedPiece*> planned;
        for (const TPlannedPiece& piece : plan) {
            if (piece.Source != index)
                continue;
            TCutPiece cut;
            cut.Range.Start = piece.Segment.Start;
            // The last piece runs to the end: plain pieces count whole frames, taking every one.
            if (piece.Segment.Number != piece.Count)
                cut.Range.End = piece.Segment.End;
            cut.Output = piece.Output;
            cut.Values = piece.Id3v1Edits;
            if (piece.Id3v2Edits.Track != piece.Id3v1Edits.Track)
                cut.Id3v2Track = piece.Id3v2Edits.Track;
            request.Pieces.push_back(std::move(cut));
            planned.push_back(&piece);
        }
        bool refused = false;
        CarryOutPieces(request, source.Analysis, source.Id3v2, nullptr,
                       [&](std::size_t i, const TCutOutcome& outcome) {
                           const TSaveResult& saved = outcome.Saved;
                           const TPlannedPiece& piece = *planned[i];
                           if (!saved.Saved()) {
                               err << "tessary-cut: " << saved.Reason << '\n';
                               refused = true;
                               return;
                           }
                           if (saved.DurationMs == 0)
                               err << "tessary-cut: warning: no audio frame lies in the piece \""
                                   << piece.Output << "\"\n";
                           written.push_back(TJsonObject()
                                                 .Path("output", piece.Output)
                                                 .Int("startMs", piece.Segment.Start)
                                                 .Int("endMs", piece.Segment.End)
                                                 .Int("bytes", saved.Bytes)
                                                 .Int("durationMs", saved.DurationMs)
                                                 .Text());
                       });
        if (refused)
            return 1;
    }
    out << PiecesJson(written) << '\n';
    return 0;
}
