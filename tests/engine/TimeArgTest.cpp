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
    // Rejected: garbage, signs, blanks, out-of-range parts, too many fraction digits.
    {"", -1},
    {"abc", -1},
    {"-5", -1},
    {"+5", -1},
    {" 5", -1},
    {"5 ", -1},
    {"1.5", -1},
    {"5s", -1},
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
