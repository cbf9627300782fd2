/*
 * Checks that FileSizeText shows a byte count as whole kilobytes, with halves rounding up and
 * never less than 1, grouped by the locale's thousands separator.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "FileSizeText.h"

TEST(FileSizeText, WholeKilobytesWithTheLocalesSeparator)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        std::int64_t size;
        const QLocale& locale;
        const char* text;
    };
    // 1535/1024 ≈ 1.499 gives 1 and 1536/1024 = 1.5 gives 2, while 0 bytes still reads 1 KB.
    const Case cases[] = {
        {0, english, "1 KB"},          {1023, english, "1 KB"},        {1024, english, "1 KB"},
        {1535, english, "1 KB"},       {1536, english, "2 KB"},        {1048576, english, "1,024 KB"},
        {4404019, english, "4,301 KB"}, {1048576, german, "1.024 KB"},
        {5'000'000'000'000LL, english, "4,882,812,500 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSizeText(c.size, c.locale), QString::fromLatin1(c.text)) << c.size;
}
