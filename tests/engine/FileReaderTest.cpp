/*
 * Checks that the file reader returns the right bytes for reads at any offset, including across
 * its buffer and past end of file. It also checks that CountRun stops at the first differing byte
 * or at end of file, and that only regular files open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FileReader.h"
#include "Mp3Bytes.h"
#include "Mp3Error.h"

namespace {

TEST(FileReader, ReadsAnyRangeAcrossItsBuffer)
{
    TTempDir dir;
    TBytes bytes(300000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    TFileReader reader(dir.Write("f", bytes));
    ASSERT_EQ(reader.Size(), 300000);
    // Forward, backward, across the buffer's edges, up to and past the end.
    const std::pair<std::int64_t, std::size_t> reads[] = {
        {0, 10}, {65530, 20}, {70000, 3000}, {65000, 100}, {1, 200000}, {299990, 10},
        {299990, 50}, {300000, 4}, {400000, 4}, {131070, 4}, {100, 0},
    };
    for (const auto& [pos, n] : reads) {
        TBytes got(n);
        // A read gives what is left of the file, capped at n: at 299990 with 50 asked, 10 bytes;
        // at or past 300000, none.
        std::size_t expected = pos >= 300000 ? 0 : std::min<std::size_t>(n, 300000 - pos);
        ASSERT_EQ(reader.ReadAt(pos, got.data(), n), expected) << pos;
        got.resize(expected);
        EXPECT_EQ(got, TBytes(bytes.begin() + std::min<std::int64_t>(pos, 300000),
                              bytes.begin() + std::min<std::int64_t>(pos, 300000) + static_cast<std::ptrdiff_t>(expected)))
            << pos;
    }
}

TEST(FileReader, CountsARunUpToTheFirstOtherByteOrTheEnd)
{
    TTempDir dir;
    for (std::uint8_t value : {0x00, 0xFF}) {
        SCOPED_TRACE(int{value});
        // The long run crosses the edge of the reader's buffer.
        TFileReader reader(dir.Write("f", TBytes(5, 0x42) + TBytes(300000, value) + TBytes{7} + TBytes(10, value)));
        EXPECT_EQ(reader.CountRun(5, value), 300000);
        // From 299990 there are 15 bytes before the 7 at 300005.
        EXPECT_EQ(reader.CountRun(299990, value), 15);
        // The second run goes to end of file, 300006 to 300015.
        EXPECT_EQ(reader.CountRun(300006, value), 10);
        EXPECT_EQ(reader.CountRun(300005, value), 0);
        EXPECT_EQ(reader.CountRun(4, value), 0);
        EXPECT_EQ(reader.CountRun(400000, value), 0);
        EXPECT_EQ(reader.CountZeros(5), value == 0 ? 300000 : 0);
    }
}

TEST(FileReader, OnlyRegularFilesOpen)
{
    TTempDir dir;
    // A named pipe and the directory root are both paths that are not regular files.
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0644), 0);
    EXPECT_THROW(TFileReader reader(dir.Path("fifo")), EMp3Error); // and does not hang
    EXPECT_THROW(TFileReader reader(dir.Root()), EMp3Error);
}

} // namespace
