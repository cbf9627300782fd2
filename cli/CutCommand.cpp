/*
 * Runs the cut command in this order: it refuses an existing output when that applies, analyses
 * the source, reads its ID3v2 tag, then hands one range built from the arguments to CarryOutCut. A
 * failure at any of these steps ends with status 1, and its reason is already on err. On success
 * it prints a single-line JSON object with the output path, its size and its duration.
 */
#include <ostream>

#include "AnalyseSource.h"
#include "Commands.h"
#include "CutRequest.h"
#include "Json.h"
#include "ShortenedNote.h"

namespace {

TCutRequest CutRequestOf(const TCliArgs& args)
{
    TCutRequest request;
    request.Source = args.File;
    // A start that was not given becomes 0; End is passed on unset when no end was given.
    request.Ranges = {TTimeRange{args.Start.value_or(0), args.End}};
    request.Mode = args.Plain ? TCutMode::Plain : TCutMode::Exact;
    // Each No... option is inverted here into what the cut keeps.
    request.Tags = TCutTags{!args.NoTag, !args.NoId3v2, args.Tag, !args.NoChapters};
    request.Output = args.Output;
    request.Overwrite = args.Overwrite;
    return request;
}

} // namespace

int RunCut(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    if (RefusesExisting(args, err))
        return 1;
    const std::optional<TMp3Analysis> analysis = AnalyseSource(args.File, err);
    if (!analysis)
        return 1;
    const std::optional<TId3v2Source> id3v2 = ReadId3v2Source(args.File, err);
    if (!id3v2)
        return 1;
    const TCutOutcome cut = CarryOutCut(CutRequestOf(args), *analysis, *id3v2);
    if (!cut.Saved.Saved()) {
        err << "tessary-cut: " << cut.Saved.Reason << '\n';
        return 1;
    }
    if (std::string note = ShortenedNote(cut.ShortenedInID3v1, args.Tag, cut.Id3v2); !note.empty())
        err << "tessary-cut: " << note << '\n';
    // A zero duration still counts as success because the file was written, so it only draws a
    // warning.
    if (cut.Saved.DurationMs == 0)
        err << "tessary-cut: warning: no audio frame lies in that range; \"" << args.Output
            << "\" holds " << (cut.ID3v1 || cut.Id3v2 ? "only the tags" : "nothing") << '\n';
    out << TJsonObject()
               .Path("output", args.Output)
               .Int("bytes", cut.Saved.Bytes)
               .Int("durationMs", cut.Saved.DurationMs)
               .Text()
        << '\n';
    return 0;
}
