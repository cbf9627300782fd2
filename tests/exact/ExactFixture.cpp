/*
 * Helpers for the exact-cut tests. They locate fixtures and read or write whole files. They also
 * open a source by finding the audio between a leading ID3v2 tag and a trailing ID3v1 tag, then
 * counting its frames into a gapless timeline. `CutExactly` runs `WriteExactCut` into a
 * `TSafeOutput`. `ExpectExact` decodes the cut and compares it, sample by sample, with the
 * source's gapless decoding.
 */
#include "ExactFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "FileReader.h"
#include "FrameCensus.h"
#include "GaplessTimeline.h"
#include "SafeOutput.h"

std::string FixturePath(const std::string& name)
{
    return std::string(TESSARY_FIXTURES) + "/" + name;
}

TBytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The whole file is read at once; a path that cannot be opened gives an empty vector.
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const TBytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TExactSource OpenExactSource(const std::string& path)
{
    TExactSource source;
    source.Path = path;
    const TBytes bytes = ReadFileBytes(path);
    std::int64_t start = 0;
    // The ID3v2 size is four 7-bit bytes after the 10-byte header; size bytes 0, 0, 2, 1 give 10 +
    // 256 + 1 = 267.
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
        start = 10 + ((bytes[6] & 0x7F) << 21) + ((bytes[7] & 0x7F) << 14) + ((bytes[8] & 0x7F) << 7)
            + (bytes[9] & 0x7F);
    std::int64_t end = static_cast<std::int64_t>(bytes.size());
    // A trailing 128-byte block that starts with "TAG" is left out of the audio.
    if (end >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G')
        end -= 128;
    source.AudioStart = start;
    source.AudioEnd = end;
    TFileReader reader(path);
    source.Timeline = TimelineOf(reader, start, CountFrames(reader, start, end));
    return source;
}

TExactCutResult CutExactly(const TExactSource& source, std::int64_t first, std::int64_t end,
                           const std::string& output, const TBytes& leading)
{
    TFileReader reader(source.Path);
    TSafeOutput out;
    if (!out.Create(output, reader.Device(), reader.Inode(), true).Saved())
        throw std::runtime_error("cannot create " + output);
    TExactCutResult result = WriteExactCut(reader, source.AudioStart, source.AudioEnd,
                                           source.Timeline, first, end, leading, out);
    // The output is committed even when the cut reports not Done; the format-change test then
    // finds the file empty.
    out.Commit();
    return result;
}

void ExpectExact(const TGaplessDecode& source, const std::string& cutPath, std::int64_t first,
                 std::int64_t end)
{
    const TGaplessDecode cut = DecodeGapless(cutPath);
    ASSERT_TRUE(cut.Opened);
    EXPECT_EQ(cut.Rate, source.Rate);
    ASSERT_EQ(cut.Channels, source.Channels);
    // The length the decoder announces and the samples it actually yields must both equal the
    // asked range.
    EXPECT_EQ(cut.ReportedLength, end - first);
    ASSERT_EQ(cut.Frames(), end - first);
    // Source samples are interleaved, so timeline sample 1000 of a stereo source starts at index
    // 2000.
    const std::size_t offset = static_cast<std::size_t>(first * source.Channels);
    std::size_t wrong = 0;
    std::size_t firstWrong = 0;
    int worst = 0;
    for (std::size_t i = 0; i < cut.Samples.size(); ++i) {
        const int diff = std::abs(cut.Samples[i] - source.Samples[offset + i]);
        // A difference of 1 passes as rounding; the first larger one is noted by its sample frame,
        // i / Channels.
        if (diff > 1 && wrong++ == 0)
            firstWrong = i / static_cast<std::size_t>(source.Channels);
        worst = std::max(worst, diff);
    }
    EXPECT_EQ(wrong, 0u) << "first wrong sample " << firstWrong << ", largest error " << worst;
}
