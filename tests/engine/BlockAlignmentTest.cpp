/*
 * Tests two helpers that keep copied data in step with the block layout of its source.
 * AlignmentPadding gives how many bytes to add so that the next output byte has the same offset
 * within a block as its source byte. GrowTagPadding enlarges an ID3v2 tag in place by a number of
 * zero bytes. Each padding case checks the number and, for blocks larger than one byte, the
 * alignment that results. Each growth case checks either that the bytes are unchanged or that the
 * tag size, frames, added zeros and following bytes all line up.
 */
#include <gtest/gtest.h>

#include "BlockAlignment.h"
#include "ID3v2Header.h"
#include "ID3v2Header.h"
#include "Mp3Bytes.h"

namespace {

TEST(BlockAlignment, PaddingPutsTheFirstCopiedByteInStepWithTheSource)
{
    struct TCase {
        std::int64_t SourcePos;
        std::int64_t Before;
        std::int64_t Block;
        std::int64_t Padding;
    };
    // Padding is (SourcePos - Before) taken modulo Block and kept non-negative. For example,
    // output at 1000 and source at 300 in 4096-byte blocks: 1000 + 3396 = 4396, which is 300 past
    // a block start, as the source is. Likewise 2465 - 1461 gives 1004, and 10 - 20 in 65536 gives
    // 65526.
    const TCase cases[] = {
        {0, 0, 4096, 0},
        {4096 * 7, 4096, 4096, 0},        // already in step
        {1000, 300, 4096, 700},           // source ahead within its block
        {300, 1000, 4096, 3396},          // output ahead: on to the next block
        {417 + 2048, 1044 + 417, 4096, 1004},
        {123456789, 5000, 4096, (123456789 - 5000) % 4096},
        {4095, 4096, 4096, 4095},         // the largest padding
        {10, 20, 65536, 65526},           // a larger block
        {10, 20, 512, 502},
        {1000, 300, 1, 0},                // no blocks to align to
        {1000, 300, 0, 0},
    };
    for (const TCase& c : cases) {
        const std::int64_t padding = AlignmentPadding(c.SourcePos, c.Before, c.Block);
        EXPECT_EQ(padding, c.Padding) << c.SourcePos << " " << c.Before << " " << c.Block;
        // Blocks of 0 or 1 impose no step, and a modulo by 0 cannot be taken, so the alignment
        // check is skipped for them.
        if (c.Block > 1) {
            EXPECT_EQ((c.Before + padding) % c.Block, c.SourcePos % c.Block);
        }
    }
}

// A version 2.3 or 2.4 tag: header (flags as given), one text frame, padding zeros.
TBytes TagWithFrame(int version, std::uint8_t flags, std::size_t padding)
{
    // A 10-byte header with a zero size, then a TIT2 frame whose 4-byte body is a zero byte
    // followed by "abc".
    TBytes tag = {'I', 'D', '3', static_cast<std::uint8_t>(version), 0, flags, 0, 0, 0, 0,
                  'T', 'I', 'T', '2', 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c'};
    tag.resize(tag.size() + padding, 0);
    // The size is written last, after the padding is added, and counts every byte after the
    // 10-byte header.
    TID3v2Header::PutBodySize(tag.data(), static_cast<std::int64_t>(tag.size()) - TID3v2Header::Size);
    return tag;
}

TEST(BlockAlignment, TagPaddingGrowsWhereTheTagAllowsIt)
{
    const TBytes audio = {0xFF, 0xFB, 0x90, 0x00};
    const TBytes whole = TagWithFrame(3, 0, 100);
    const TBytes cutShort(whole.begin(), whole.begin() + 50);
    TBytes largest = TagWithFrame(3, 0, 0);
    // The body size is set to the largest a header can hold, so any growth at all would go past
    // it.
    TID3v2Header::PutBodySize(largest.data(), TID3v2Header::MaxBodySize);
    struct TCase {
        const char* Name;
        TBytes Bytes;
        std::int64_t Extra;
        bool Grown;
    };
    // Growth is refused for a footer, an extended header, bytes that do not start a tag, a
    // cut-short tag, the largest size and a negative amount. A version 2.4 tag without padding
    // still grows, and adding 0 succeeds with the bytes unchanged.
    const TCase cases[] = {
        {"version 2.3 with padding", TagWithFrame(3, 0, 100), 3000, true},
        {"version 2.4 without padding", TagWithFrame(4, 0, 0), 4095, true},
        {"bytes after the tag stay after it", TagWithFrame(3, 0, 10) + audio, 7, true},
        {"nothing to add", TagWithFrame(3, 0, 10), 0, true},
        {"a footer leaves no room for padding", TagWithFrame(4, TID3v2Header::FooterFlag, 0) + TBytes(10, 0), 5, false},
        {"an extended header", TagWithFrame(3, TID3v2Header::ExtendedHeaderFlag, 20), 5, false},
        {"not a tag", audio + TBytes(20, 0), 5, false},
        {"a tag cut short", cutShort, 5, false},
        {"beyond the largest size", largest, 1, false},
        {"a negative amount", TagWithFrame(3, 0, 10), -1, false},
    };
    for (const TCase& c : cases) {
        TBytes bytes = c.Bytes;
        ASSERT_EQ(GrowTagPadding(bytes, c.Extra), c.Grown) << c.Name;
        if (!c.Grown) {
            EXPECT_EQ(bytes, c.Bytes) << c.Name;
            continue;
        }
        const auto before = TID3v2Header::Decode(c.Bytes.data(), c.Bytes.size());
        const auto after = TID3v2Header::Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(after && after->WellFormed) << c.Name;
        EXPECT_EQ(after->TagSize(), before->TagSize() + c.Extra) << c.Name;
        ASSERT_EQ(bytes.size(), c.Bytes.size() + static_cast<std::size_t>(c.Extra)) << c.Name;
        const auto tagEnd = static_cast<std::ptrdiff_t>(before->TagSize());
        // The frames and padding as they were, then zeros, then whatever followed the tag.
        EXPECT_TRUE(std::equal(c.Bytes.begin() + TID3v2Header::Size, c.Bytes.begin() + tagEnd,
                               bytes.begin() + TID3v2Header::Size)) << c.Name;
        EXPECT_TRUE(std::all_of(bytes.begin() + tagEnd, bytes.begin() + tagEnd + c.Extra,
                                [](std::uint8_t b) { return b == 0; })) << c.Name;
        EXPECT_TRUE(std::equal(c.Bytes.begin() + tagEnd, c.Bytes.end(), bytes.begin() + tagEnd + c.Extra)) << c.Name;
    }
}

} // namespace
