/*
 * Parses typed times into milliseconds, choosing the shape by how many colon-separated parts the
 * text has. One part goes to ReadWithUnits (a bare number or numbers with units), two to
 * minutes:seconds, and three to hours:minutes:seconds. The digit readers stop growing just past
 * MaxMs so that sums cannot overflow 64 bits, and ParseTimeArg rejects anything past MaxMs at the
 * end.
 */
#include "TimeArg.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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
        // For example, "99999999999" reads as 2147483648: still too large, and later rejected.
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
        // A substr with npos takes the rest. "1::2" splits into "1", "" and "2", and the empty
        // middle part then fails in ReadDigits.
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
        // "10." and "1.2345" both give nothing.
        if (fraction.empty() || fraction.size() > 3)
            return std::nullopt;
    }
    // A time text's seconds take at most two whole digits, so "1:123" fails while "1:5" reads as
    // five seconds.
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
        // The fraction is scaled to thousandths: ".5" reads 5 and becomes 500, and ".05" reads 5
        // and becomes 50.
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

// A number with an optional fraction of up to three digits, in thousandths.
std::optional<std::int64_t> ReadThousandths(std::string_view text, bool fractionAllowed)
{
    std::string_view whole = text;
    std::int64_t fraction = 0;
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        const std::string_view digits = text.substr(dot + 1);
        if (!fractionAllowed || digits.empty() || digits.size() > 3)
            return std::nullopt;
        const std::optional<std::int64_t> read = ReadDigits(digits);
        if (!read)
            return std::nullopt;
        fraction = *read;
        for (std::size_t i = digits.size(); i < 3; ++i)
            fraction *= 10;
        whole = text.substr(0, dot);
    }
    const std::optional<std::int64_t> value = ReadDigits(whole);
    if (!value)
        return std::nullopt;
    return *value * 1000 + fraction;
}

struct TUnit {
    std::string_view Name;
    std::int64_t Ms;
};

// "1h2m3.5s", "250ms", "10.5": numbers with units, largest unit first, each at most once;
// a number without a unit only alone, with a fraction (seconds) or whole (as `bare` says).
std::optional<std::int64_t> ReadWithUnits(std::string_view text, TBareNumber bare)
{
    constexpr TUnit Units[] = {{"h", 3600000}, {"m", 60000}, {"s", 1000}, {"ms", 1}};
    const std::size_t numberEnd = text.find_first_not_of("0123456789.");
    // With no unit letters at all, a dotted number is always seconds ("10.5" gives 10500). A whole
    // number follows bare: "90" gives 90 ms, or 90000 as seconds through ReadThousandths.
    if (numberEnd == std::string_view::npos) {
        const bool whole = text.find('.') == std::string_view::npos;
        if (whole)
            return bare == TBareNumber::Milliseconds ? ReadDigits(text) : ReadThousandths(text, false);
        return ReadThousandths(text, true);
    }
    std::int64_t total = 0;
    std::size_t nextUnit = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_not_of("0123456789.");
        // An end of 0 is a unit with no number before it; npos is a trailing number with no unit,
        // as in "1m30".
        if (end == 0 || end == std::string_view::npos)
            return std::nullopt;
        // The unit runs up to the next digit or dot, or to the end of the text.
        const std::size_t unitEnd = std::min(text.find_first_of("0123456789.", end), text.size());
        const std::string_view unit = text.substr(end, unitEnd - end);
        // The search starts after the last unit used, which enforces the order and one use per
        // unit. "1s2m" fails, and "ms" matches only the whole unit text.
        std::size_t u = nextUnit;
        while (u < std::size(Units) && Units[u].Name != unit)
            ++u;
        if (u == std::size(Units))
            return std::nullopt;
        // Only h, m and s take a fraction, so "2.5ms" fails.
        const std::optional<std::int64_t> thousandths = ReadThousandths(text.substr(0, end), Units[u].Ms > 1);
        // A number whose whole units alone already pass the limit is refused before it is
        // multiplied.
        if (!thousandths || *thousandths / 1000 > MaxMs / Units[u].Ms + 1)
            return std::nullopt;
        // Traced for "1m30s": 1000 * 60000 / 1000 = 60000, then 30000 * 1000 / 1000 = 30000,
        // giving 90000.
        total += *thousandths * Units[u].Ms / 1000;
        if (total > MaxMs)
            return std::nullopt;
        nextUnit = u + 1;
        text.remove_prefix(unitEnd);
    }
    return total;
}

} // namespace

std::optional<TMilliseconds> ParseTimeArg(std::string_view text, TBareNumber bare)
{
    auto parts = SplitColons(text);
    std::optional<std::int64_t> ms;
    if (parts.size() == 1) {
        ms = ReadWithUnits(parts[0], bare);
    } else if (parts.size() == 2) {
        auto minutes = ReadDigits(parts[0]);
        auto seconds = ReadSeconds(parts[1], true);
        if (minutes && seconds)
            ms = *minutes * 60000 + *seconds;
    } else if (parts.size() == 3) {
        auto hours = ReadDigits(parts[0]);
        auto minutes = ReadMinutes(parts[1]);
        auto seconds = ReadSeconds(parts[2], true);
        // The hours are bounded before they are multiplied, so a huge hour count cannot overflow.
        if (hours && minutes && seconds && *hours <= MaxMs / 3600000)
            ms = *hours * 3600000 + *minutes * 60000 + *seconds;
    }
    if (!ms || *ms > MaxMs)
        return std::nullopt;
    return ms;
}
