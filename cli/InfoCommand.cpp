/*
 * Prints the info JSON for one file after analysing it and reading its ID3v2 tag; if either step
 * fails, it returns 1 with the reason already on err.
 */
#include <ostream>

#include "Commands.h"
#include "InfoJson.h"
#include "AnalyseSource.h"

int RunInfo(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<TMp3Analysis> analysis = AnalyseSource(args.File, err);
    if (!analysis)
        return 1;
    const std::optional<TId3v2Source> id3v2 = ReadId3v2Source(args.File, err);
    if (!id3v2)
        return 1;
    out << InfoJson(*analysis, id3v2->Record()) << '\n';
    return 0;
}
