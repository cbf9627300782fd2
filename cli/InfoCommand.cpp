#include <ostream>

#include "Commands.h"
#include "InfoJson.h"
#include "AnalyseSource.h"

int RunInfo(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<TMp3Analysis> analysis = AnalyseSource(args.File, err);
    if (!analysis)
        return 1;
    out << InfoJson(*analysis) << '\n';
    return 0;
}
