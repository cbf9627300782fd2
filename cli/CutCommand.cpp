#include <algorithm>
#include <limits>
#include <ostream>

#include "Commands.h"
#include "Json.h"
#include "SaveSegment.h"
#include "ShortenedNote.h"
#include "TagText.h"
#include "AnalyseSource.h"

int RunCut(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<TMp3Analysis> analysis = AnalyseSource(args.File, err);
    if (!analysis)
        return 1;
    const TMilliseconds start = args.Start.value_or(0);
    // Plain mode counts whole frames: by default it takes them all, to the end of the file.
    const TMilliseconds end = args.End.value_or(
        args.Plain ? std::numeric_limits<TMilliseconds>::max() : std::max(analysis->DurationMs, start));
    const std::optional<TId3v2Source> id3v2 = ReadId3v2Source(args.File, err);
    if (!id3v2)
        return 1;
    const std::optional<TID3v1Tag> sourceTag =
        analysis->HasID3v1Tag() ? std::optional(analysis->Tag) : std::nullopt;
    const TID3v1Tag tag = args.NoTag ? TID3v1Tag{} : EditedID3v1Tag(sourceTag, args.Tag);
    const std::vector<std::uint8_t> leading = args.NoId3v2 ? std::vector<std::uint8_t>{} : id3v2->Render(args.Tag);
    const TSaveResult saved = SaveSegment(*analysis, start, end, args.Output, tag, leading,
                                          args.Plain ? TCutMode::Plain : TCutMode::Exact);
    if (!saved.Saved()) {
        err << "tessary-cut: " << saved.Reason << '\n';
        return 1;
    }
    if (HasTagHeader(tag) && args.Tag.Any())
        if (std::string note = ShortenedNote(EditedID3v1Values(sourceTag, args.Tag), args.Tag, !leading.empty());
            !note.empty())
            err << "tessary-cut: " << note << '\n';
    if (saved.DurationMs == 0)
        err << "tessary-cut: warning: no audio frame lies in that range; \"" << args.Output
            << "\" holds " << (HasTagHeader(tag) || !leading.empty() ? "only the tags" : "nothing") << '\n';
    out << TJsonObject()
               .String("output", args.Output)
               .Int("bytes", saved.Bytes)
               .Int("durationMs", saved.DurationMs)
               .Text()
        << '\n';
    return 0;
}
