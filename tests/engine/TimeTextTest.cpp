/*
 * Tests the conversions between milliseconds and the fixed hhh:mm:ss.mmm time text, the zero
 * padding they use, and the cleanup that `NormalizeTimeText` applies to typed text. The round trip
 * ties them together: milliseconds to text, text through normalization, then back to the same
 * milliseconds.
 */
#include <gtest/gtest.h>

#include "TimeText.h"

namespace {

TEST(TimeText, MsToTimeText)
{
    // Hours take at least three digits and widen past 999, so 3600000000 ms, which is 1000 hours,
    // prints as 1000:00:00.000.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "000:00:00.000"},          {3723004, "001:02:03.004"},
        {59999, "000:00:59.999"},      {3599999999, "999:59:59.999"},
        {3600000000, "1000:00:00.000"}, {61500, "000:01:01.500"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(MsToTimeText(ms), text) << ms;
}

TEST(TimeText, ZeroPad)
{
    EXPECT_EQ(ZeroPad2(0), "00");
    EXPECT_EQ(ZeroPad2(7), "07");
    EXPECT_EQ(ZeroPad2(42), "42");
    EXPECT_EQ(ZeroPad2(123), "123");
    EXPECT_EQ(ZeroPad3(5), "005");
    EXPECT_EQ(ZeroPad3(42), "042");
    EXPECT_EQ(ZeroPad3(999), "999");
    EXPECT_EQ(ZeroPad3(1000), "1000");
}

TEST(TimeText, NormalizeCapsTensAndFillsBlanks)
{
    // A tens digit above 5 in minutes or seconds drops to 5 ("75" becomes "55"), blanks become 0,
    // and characters past the thirteenth are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"000:75:80.000", "000:55:50.000"},
        {"000:69:00.000", "000:59:00.000"},
        {"000:59:59.999", "000:59:59.999"},
        {"0 1:2 :3 .4 5", "001:20:30.405"},
        {"   :  :  .   ", "000:00:00.000"},
        {"000:00", "000:00"},  // positions past the end give nothing
        {"", ""},
        {"000:00:00.0001", "000:00:00.000"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormalizeTimeText(in), out) << '"' << in << '"';
}

TEST(TimeText, TimeTextToMs)
{
    // A worked case: "000:55:50.000" is 55 × 60000 + 50 × 1000 = 3350000 ms.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"000:00:00.000", 0},
        {"001:02:03.004", 3723004},
        {"999:59:59.999", 3599999999},
        {"000:55:50.000", 3350000},
        {"0a0:01:00.000", 60000}, // a part that is no number counts 0
        {"000:01", 60000},
        {"", 0},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(TimeTextToMs(text), ms) << '"' << text << '"';
}

TEST(TimeText, RoundTrip)
{
    // The largest value, 3599999999, is 999:59:59.999, the most that three hour digits hold.
    for (std::int64_t ms : {0LL, 1LL, 999LL, 1000LL, 59999LL, 3599999LL, 86399999LL, 3599999999LL})
        EXPECT_EQ(TimeTextToMs(NormalizeTimeText(MsToTimeText(ms))), ms);
}

} // namespace
