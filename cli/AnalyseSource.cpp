/*
 * Wraps the analysis and tag readers so that an EMp3Error becomes one "tessary-cut: " line on err
 * and an empty optional. Also decides, before cut or join saves, whether an existing output file
 * would be replaced.
 */
#include "AnalyseSource.h"

#include <sys/stat.h>

#include <ostream>

#include "CliArgs.h"
#include "FileIdentity.h"
#include "Mp3Error.h"

std::optional<TMp3Analysis> AnalyseSource(const std::string& file, std::ostream& err)
{
    try {
        return AnalyseMp3File(file);
    } catch (const EMp3Error& e) {
        err << "tessary-cut: " << e.what() << '\n';
        return std::nullopt;
    }
}

std::optional<TId3v2Source> ReadId3v2Source(const std::string& file, std::ostream& err)
{
    try {
        return TId3v2Source::FromFile(file);
    } catch (const EMp3Error& e) {
        err << "tessary-cut: " << e.what() << '\n';
        return std::nullopt;
    }
}

bool RefusesExisting(const TCliArgs& args, std::ostream& err)
{
    struct stat info {};
    // Refuses only an existing regular file, and only when --overwrite is absent and the output is
    // not the source itself. A failed stat, such as for a missing path, lets the save go ahead.
    if (args.Overwrite || ::stat(args.Output.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || IsSameExistingFile(args.Output, args.File))
        return false;
    err << "tessary-cut: \"" << args.Output << "\" exists (--overwrite replaces it)\n";
    return true;
}
