/*
 * Checks that TID3v2Header::Decode finds a header only in ten bytes starting with "ID3". The tag
 * size comes from four size bytes of seven bits each, plus ten for the header and ten more for a
 * version 2.4 footer. Odd versions, revisions or size bytes give WellFormed false.
 */
#include <gtest/gtest.h>

#include "ID3v2Header.h"
#include "Mp3Bytes.h"

namespace {

struct THeaderCase {
    const char* Name;
    TBytes Bytes;
    bool Found;
    std::int64_t TagSize;
    bool WellFormed;
};

TEST(ID3v2Header, DecodesSizeFooterAndForm)
{
    // Size bytes 2 and 1 give 2 * 128 + 1 = 257, and four 0x7F give 2^28 - 1 = 268435455. With the
    // top bits set, the low seven bits still give 257, but the header is not well-formed.
    const THeaderCase cases[] = {
        {"version 2.3", {'I', 'D', '3', 3, 0, 0, 0, 0, 2, 1}, true, 10 + 257, true},
        {"version 2.4 with a footer", {'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 20}, true, 10 + 20 + 10, true},
        {"footer flag before version 2.4", {'I', 'D', '3', 3, 0, 0x10, 0, 0, 0, 20}, true, 10 + 20, true},
        {"size bytes with the top bit", {'I', 'D', '3', 3, 0, 0, 0x80, 0x80, 0x82, 0x81}, true, 10 + 257, false},
        {"unknown version", {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 1}, true, 11, false},
        {"revision 0xFF", {'I', 'D', '3', 3, 0xFF, 0, 0, 0, 0, 1}, true, 11, false},
        {"largest size", {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, true, 10 + 268435455, true},
        {"nine bytes", {'I', 'D', '3', 3, 0, 0, 0, 0, 0}, false, 0, false},
        {"no marker", {'I', 'D', '2', 3, 0, 0, 0, 0, 0, 1}, false, 0, false},
    };
    for (const THeaderCase& c : cases) {
        const auto header = TID3v2Header::Decode(c.Bytes.data(), c.Bytes.size());
        ASSERT_EQ(header.has_value(), c.Found) << c.Name;
        if (!header)
            continue;
        EXPECT_EQ(header->TagSize(), c.TagSize) << c.Name;
        EXPECT_EQ(header->WellFormed, c.WellFormed) << c.Name;
    }
}

} // namespace
