/*
 * Converts between milliseconds and the window's HHH:MM:SS.mmm text, or a compact M:SS.mmm form.
 * NormalizeTimeText and TimeTextToMs read a typed field by fixed character positions counted from
 * 1 (hours 1-3, minutes 5-6, seconds 8-9, fraction 11-13), so both depend on that layout.
 */
#include "TimeText.h"

#include "PlatformInt.h"

std::string ZeroPad2(std::int64_t n)
{
    std::string s = std::to_string(n);
    // Pads only up to the width: 7 becomes "07", and 123 stays "123".
    return s.size() == 1 ? "0" + s : s;
}

std::string ZeroPad3(std::int64_t n)
{
    std::string s = std::to_string(n);
    if (s.size() == 1)
        return "00" + s;
    if (s.size() == 2)
        return "0" + s;
    return s;
}

std::string MsToTimeText(std::int64_t ms)
{
    // For 3723004: h=1, r=123004, m=2, s=3, f=4, giving "001:02:03.004".
    std::int64_t h = ms / 3600000;
    std::int64_t r = ms - h * 3600000;
    std::int64_t m = r / 60000;
    r -= m * 60000;
    std::int64_t s = r / 1000;
    std::int64_t f = r % 1000;
    return ZeroPad3(h) + ":" + ZeroPad2(m) + ":" + ZeroPad2(s) + "." + ZeroPad3(f);
}

std::string CompactTimeText(std::int64_t ms)
{
    const std::int64_t h = ms / 3600000;
    const std::int64_t m = ms / 60000 % 60;
    const std::string rest = ZeroPad2(ms / 1000 % 60) + "." + ZeroPad3(ms % 1000);
    // For 61500, h is 0, so the text is "1:01.500"; for 3723004 it is "1:02:03.004".
    return h > 0 ? std::to_string(h) + ":" + ZeroPad2(m) + ":" + rest : std::to_string(m) + ":" + rest;
}

namespace {

// Characters from..to (counted from 1) of s; positions past its end give nothing.
std::string Chars(const std::string& s, std::size_t from, std::size_t to)
{
    if (from > s.size())
        return {};
    // substr clamps a range that runs past the end: for "12", characters 1..4 give "12".
    return s.substr(from - 1, to - from + 1);
}

// A tens digit of minutes or seconds: 6 and more become 5; a non-digit counts as 0 and
// stays as it is.
std::string CappedTens(const std::string& s, std::size_t pos)
{
    std::string c = Chars(s, pos, pos);
    if (!c.empty() && c[0] >= '6' && c[0] <= '9')
        return "5";
    return c;
}

std::int64_t Number(const std::string& s, std::size_t from, std::size_t to)
{
    return ReadPlatformInt(Chars(s, from, to), false).value_or(0);
}

} // namespace

std::string NormalizeTimeText(const std::string& s)
{
    // Only the tens digits are capped: "000:75:80.000" becomes "000:55:50.000".
    std::string r = Chars(s, 1, 4) + CappedTens(s, 5) + Chars(s, 6, 7) + CappedTens(s, 8)
        + Chars(s, 9, 13);
    for (char& c : r)
        if (c == ' ')
            c = '0';
    return r;
}

std::int64_t TimeTextToMs(const std::string& s)
{
    // A part that is short, blank or not decimal reads as 0 through value_or.
    std::int64_t h = Number(s, 1, 3);
    std::int64_t m = Number(s, 5, 6);
    std::int64_t sec = Number(s, 8, 9);
    std::int64_t f = Number(s, 11, 13);
    return ((h * 3600 + m * 60) + sec) * 1000 + f;
}
