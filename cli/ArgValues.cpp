/*
 * Reads option values into times, ranges, decibel levels and genre names. Lists are cut at commas
 * by Parts and each piece is read with ParseTimeArg. The first bad piece ends the read with its
 * error text, and an empty returned text means success.
 */
#include "ArgValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ID3v1Tag.h"
#include "TimeArg.h"

namespace {

// The parts of a comma-separated list.
std::vector<std::string> Parts(const std::string& text)
{
    // The result always has at least one part: "" gives one empty part and "a," gives "a" and "",
    // so stray commas reach the readers as empty texts.
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

} // namespace

std::string TimeFault(const std::string& option, const std::string& text)
{
    return option + ": not a time: \"" + text
        + "\" (milliseconds such as 61500, 10.5s, 250ms, 1m30s, 1h, or a time such as 1:01.5 or 000:01:01.500)";
}

std::string ReadTimes(const std::string& option, const std::string& text, std::vector<TMilliseconds>& times)
{
    // The vector is cleared first, so after an error it holds the times read before the bad part.
    times.clear();
    for (const std::string& part : Parts(text)) {
        const std::optional<TMilliseconds> time = ParseTimeArg(part);
        if (!time)
            return TimeFault(option, part);
        times.push_back(*time);
    }
    return {};
}

std::string ReadRanges(const std::string& option, const std::string& text, std::vector<TTimeRange>& ranges)
{
    ranges.clear();
    for (const std::string& part : Parts(text)) {
        const std::size_t dash = part.find('-');
        // A lone "-" is refused by the size test, so at least one side of a range must be present.
        bool ok = dash != std::string::npos && part.size() > 1;
        const auto side = [&](const std::string& t) -> std::optional<TMilliseconds> {
            if (t.empty())
                return std::nullopt;
            const std::optional<TMilliseconds> time = ParseTimeArg(t);
            ok = ok && time.has_value();
            return time;
        };
        TTimeRange range;
        if (ok) {
            // A missing start becomes 0 and a missing end stays empty, so "-90s" runs from the
            // start and "10s-" to the end. An empty side leaves ok alone; a side that does not
            // parse clears it. The first dash is the one that divides the range.
            range.Start = side(part.substr(0, dash)).value_or(0);
            range.End = side(part.substr(dash + 1));
        }
        if (!ok)
            return option + ": not a range: \"" + part
                + "\" (A-B with times such as 61500 or 1:01.5; A- runs to the end, -B from the start)";
        ranges.push_back(range);
    }
    return {};
}

std::optional<double> ReadDecibels(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The test !(value <= 0) also rejects NaN, and from_chars must consume the whole text, so
    // "-3dB" stops at 'd' and is refused.
    if (ec != std::errc() || ptr != end || !(value <= 0) || value < -200)
        return std::nullopt;
    return value;
}

std::optional<std::string> ParseGenreArg(const std::string& text)
{
    if (text.empty())
        return "";
    int number = -1;
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // At most three digits are taken, so "0005" is refused before stoi. The number 255 means
        // no genre, and any other number must be below Mp3GenreCount.
        if (text.size() > 3)
            return std::nullopt;
        number = std::stoi(text);
        if (number == 255)
            return "";
    } else {
        // A name is mapped by GenreNumber; any result outside 0 to Mp3GenreCount - 1 is refused
        // below.
        number = GenreNumber(text);
    }
    if (number < 0 || number >= Mp3GenreCount)
        return std::nullopt;
    return Mp3Genres[number];
}
