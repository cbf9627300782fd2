/*
 * Runs the join command. After the existing-output check and the analysis, it turns the --keep or
 * --remove ranges into the ranges to keep, checks them, and has CarryOutJoin write them as one
 * file. Bad ranges return 2 before the ID3v2 tag is read; other failures return 1. The printed
 * JSON adds a list of seams to the cut's fields, each seam with its time and its count of
 * re-encoded frames.
 */
#include <ostream>

#include "AnalyseSource.h"
#include "Commands.h"
#include "JoinRequest.h"
#include "Json.h"
#include "PiecePlan.h"
#include "ShortenedNote.h"

namespace {

// Builds the JSON array by hand because TJsonObject writes only objects.
std::string SeamsJson(const std::vector<TJoinSeam>& seams)
{
    std::string list = "[";
    for (std::size_t i = 0; i < seams.size(); ++i)
        list += (i ? ", " : "")
            + TJsonObject().Int("atMs", seams[i].AtMs).Int("reencodedFrames", seams[i].ReencodedFrames).Text();
    return list + "]";
}

// What is wrong with the ranges given and those kept, or empty. A removed range must be in
// order too; it is checked as a kept one is, with its own number.
std::string RangesFault(const TJoinArgs& join, const std::vector<TTimeRange>& kept, TMilliseconds durationMs)
{
    // The checks run in a fixed order: empty ranges in the input, then the given ranges themselves
    // when they are to be removed, then the kept ranges. The first fault found is returned.
    std::string fault = EmptyRangeFault(join.Ranges);
    if (fault.empty() && join.Remove)
        fault = JoinRangesFault(join.Ranges, durationMs);
    if (fault.empty())
        fault = JoinRangesFault(kept, durationMs);
    return fault;
}

} // namespace

int RunJoin(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    if (RefusesExisting(args, err))
        return 1;
    const std::optional<TMp3Analysis> analysis = AnalyseSource(args.File, err);
    if (!analysis)
        return 1;
    TCutRequest request;
    request.Source = args.File;
    request.Mode = args.Plain ? TCutMode::Plain : TCutMode::Exact;
    request.Tags = TCutTags{!args.NoTag, !args.NoId3v2, args.Tag, !args.NoChapters};
    request.Output = args.Output;
    request.Overwrite = args.Overwrite;
    // Ranges are worked out and checked only for a valid file that holds audio; otherwise
    // request.Ranges stays empty and is passed to CarryOutJoin as it is.
    if (analysis->Valid && analysis->HoldsAudio()) {
        request.Ranges = KeptRanges(args.Join.Ranges, args.Join.Remove, analysis->DurationMs);
        if (const std::string fault = RangesFault(args.Join, request.Ranges, analysis->DurationMs); !fault.empty()) {
            err << "tessary-cut: join: " << (args.Join.Remove ? "--remove: " : "--keep: ") << fault << '\n';
            return 2;
        }
    }
    const std::optional<TId3v2Source> id3v2 = ReadId3v2Source(args.File, err);
    if (!id3v2)
        return 1;
    const TJoinOutcome join = CarryOutJoin(request, *analysis, *id3v2);
    if (!join.Cut.Saved.Saved()) {
        err << "tessary-cut: " << join.Cut.Saved.Reason << '\n';
        return 1;
    }
    if (std::string note = ShortenedNote(join.Cut.ShortenedInID3v1, args.Tag, join.Cut.Id3v2); !note.empty())
        err << "tessary-cut: " << note << '\n';
    out << TJsonObject()
               .Path("output", args.Output)
               .Int("bytes", join.Cut.Saved.Bytes)
               .Int("durationMs", join.Cut.Saved.DurationMs)
               .Raw("seams", SeamsJson(join.Seams))
               .Text()
        << '\n';
    return 0;
}
