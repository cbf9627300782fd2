#include <gtest/gtest.h>

#include "TimeArg.h"

namespace {

struct TTimeCase {
    const char* Text;
    std::int64_t Ms; // -1: rejected
};

const TTimeCase TimeCases[] = {
    {"0", 0},
    {"61500", 61500},
    {"000:01:01.500", 61500},
    {"1:01.5", 61500},
    {"0:01:01", 61000},
    {"1:01", 61000},
    {"0:00.05", 50},
    {"0:00.005", 5},
    {"2:00:00", 7200000},
    {"596:31:23.647", 2147483647},
    {"2147483647", 2147483647},
    {"00:59.999", 59999},
    {"90:00", 5400000}, // minutes lead when there are no hours, so they may pass 59
    // Times as people type them: a fraction means seconds, units largest first.
    {"10.5", 10500},
    {"10.5s", 10500},
    {"0.001", 1},
    {"250ms", 250},
    {"90s", 90000},
    {"1m30s", 90000},
    {"10m", 600000},
    {"1h", 3600000},
    {"1.5h", 5400000},
    {"1h2m3.5s", 3723500},
    {"1m30s500ms", 90500},
    {"2147483647ms", 2147483647},
    {"596h31m23.647s", 2147483647},
    {"596h31m23.648s", -1},
    {"597h", -1},
    {"1s1m", -1},   // largest unit first
    {"1m1m", -1},   // each unit once
    {"1m30", -1},   // a number after a unit needs its own
    {"1.5ms", -1},  // no fraction of a millisecond
    {"10.1234s", -1},
    {"s", -1},
    {"1S", -1},
    {".5", -1},
    {"5.", -1},
    {"1 m", -1},
    // Rejected: garbage, signs, blanks, out-of-range parts, too many fraction digits.
    {"", -1},
    {"abc", -1},
    {"-5", -1},
    {"+5", -1},
    {" 5", -1},
    {"5 ", -1},
    {"1.5s5", -1},
    {"5x", -1},
    {"1:60", -1},
    {"1:61.0", -1},
    {"1:60:00", -1},
    {"1:123", -1},
    {"1:01.", -1},
    {"1:01.1234", -1},
    {"1:01.-5", -1},
    {":01", -1},
    {"1:", -1},
    {"1::01", -1},
    {"1:2:3:4", -1},
    {"0x10", -1},
    {"2147483648", -1},
    {"596:31:23.648", -1},
    {"99999999999999999999999", -1},
    {"99999999999999999999999:00:00", -1},
};

} // namespace

TEST(TimeArg, ReadsMillisecondsAndTimeTexts)
{
    for (const TTimeCase& c : TimeCases) {
        auto ms = ParseTimeArg(c.Text);
        if (c.Ms < 0)
            EXPECT_FALSE(ms.has_value()) << '"' << c.Text << "\" gave " << ms.value_or(-1);
        else
            EXPECT_EQ(ms.value_or(-1), c.Ms) << '"' << c.Text << '"';
    }
}

// The window's rule differs from the command line's in a bare whole number alone.
TEST(TimeArg, ABareWholeNumberIsSecondsInTheWindow)
{
    const TTimeCase bare[] = {
        {"0", 0}, {"10", 10000}, {"90", 90000}, {"2147483", 2147483000}, {"2147484", -1},
    };
    for (const TTimeCase& c : bare) {
        const auto ms = ParseTimeArg(c.Text, TBareNumber::Seconds);
        if (c.Ms < 0)
            EXPECT_FALSE(ms.has_value()) << '"' << c.Text << "\" gave " << ms.value_or(-1);
        else
            EXPECT_EQ(ms.value_or(-1), c.Ms) << '"' << c.Text << '"';
    }
    for (const TTimeCase& c : TimeCases) {
        if (std::string_view(c.Text).find_first_not_of("0123456789") == std::string_view::npos)
            continue;
        const auto ms = ParseTimeArg(c.Text, TBareNumber::Seconds);
        if (c.Ms < 0)
            EXPECT_FALSE(ms.has_value()) << '"' << c.Text << "\" gave " << ms.value_or(-1);
        else
            EXPECT_EQ(ms.value_or(-1), c.Ms) << '"' << c.Text << '"';
    }
}
