#include "TimeArg.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int64_t MaxMs = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads all of text as decimal digits; stops caring once the value is past any time.
std::optional<std::int64_t> ReadDigits(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > MaxMs)
            value = MaxMs + 1; // too large either way; keeps the sum from overflowing
    }
    return value;
}

std::vector<std::string_view> SplitColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(':', from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// "SS" or "SS.f" up to three fraction digits, as milliseconds.
std::optional<std::int64_t> ReadSeconds(std::string_view text, bool limitTo59)
{
    std::string_view whole = text;
    std::string_view fraction;
    if (std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
        if (fraction.empty() || fraction.size() > 3)
            return std::nullopt;
    }
    if (whole.size() > 2)
        return std::nullopt;
    auto seconds = ReadDigits(whole);
    if (!seconds || (limitTo59 && *seconds > 59))
        return std::nullopt;
    std::int64_t ms = 0;
    if (!fraction.empty()) {
        auto digits = ReadDigits(fraction);
        if (!digits)
            return std::nullopt;
        ms = *digits;
        for (std::size_t i = fraction.size(); i < 3; ++i)
            ms *= 10;
    }
    return *seconds * 1000 + ms;
}

// A minutes part after the hours: one or two digits, below 60.
std::optional<std::int64_t> ReadMinutes(std::string_view text)
{
    if (text.size() > 2)
        return std::nullopt;
    auto minutes = ReadDigits(text);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    return minutes;
}

} // namespace

std::optional<TMilliseconds> ParseTimeArg(std::string_view text)
{
    auto parts = SplitColons(text);
    std::optional<std::int64_t> ms;
    if (parts.size() == 1) {
        ms = ReadDigits(parts[0]);
    } else if (parts.size() == 2) {
        auto minutes = ReadDigits(parts[0]);
        auto seconds = ReadSeconds(parts[1], true);
        if (minutes && seconds)
            ms = *minutes * 60000 + *seconds;
    } else if (parts.size() == 3) {
        auto hours = ReadDigits(parts[0]);
        auto minutes = ReadMinutes(parts[1]);
        auto seconds = ReadSeconds(parts[2], true);
        if (hours && minutes && seconds && *hours <= MaxMs / 3600000)
            ms = *hours * 3600000 + *minutes * 60000 + *seconds;
    }
    if (!ms || *ms > MaxMs)
        return std::nullopt;
    return ms;
}
