#include <ostream>

#include "Commands.h"
#include "InfoJson.h"
#include "PlayerFactory.h"
#include "SourceFile.h"

int RunInfo(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    TWrenMP3 engine(MakeMediaPlayer());
    if (std::string reason = AnalyseInto(engine, args.File); !reason.empty()) {
        err << "tessary-cut: " << reason << '\n';
        return 1;
    }
    out << InfoJson(engine.DataInfo) << '\n';
    return 0;
}
