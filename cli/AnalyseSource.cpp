#include "AnalyseSource.h"

#include <ostream>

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
