/*
 * Parses the comma-separated ranges of --keep or --remove into TJoinArgs. Each part is split at
 * its first dash into an optional start and an optional end time.
 */
#include "JoinArgs.h"

#include "TimeArg.h"

namespace {

std::optional<TMilliseconds> SideOf(const std::string& text, bool& ok)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<TMilliseconds> time = ParseTimeArg(text);
    // ok is only ever cleared, so one bad side fails the whole part even when the other side
    // parses.
    ok = ok && time.has_value();
    return time;
}

} // namespace

std::string ApplyJoinRanges(TJoinArgs& join, const std::string& option, const std::string& value)
{
    ++join.Given;
    // A later --keep or --remove replaces the earlier ranges and mode, while Given still counts
    // both options.
    join.Remove = option == "--remove";
    join.Ranges.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = value.find(',', from);
        const std::string part = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::size_t dash = part.find('-');
        // A lone "-" is refused because it names neither side; "-B" and "A-" pass this check.
        bool ok = dash != std::string::npos && part.size() > 1;
        TTimeRange range;
        if (ok) {
            range.Start = SideOf(part.substr(0, dash), ok).value_or(0);
            range.End = SideOf(part.substr(dash + 1), ok);
        }
        if (!ok)
            return option + ": not a range: \"" + part
                + "\" (A-B with times such as 61500 or 1:01.5; A- runs to the end, -B from the start)";
        join.Ranges.push_back(range);
        if (comma == std::string::npos)
            return {};
        from = comma + 1;
    }
}
