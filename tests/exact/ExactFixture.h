#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ExactCut.h"
#include "GaplessDecode.h"
#include "GaplessTimeline.h"
#include "ScratchDir.h"

using TBytes = std::vector<std::uint8_t>;

std::string FixturePath(const std::string& name);
TBytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const TBytes& bytes);

// A source as the exact cut sees it: where its audio lies and its timeline.
struct TExactSource {
    std::string Path;
    std::int64_t AudioStart = 0;
    std::int64_t AudioEnd = 0;
    TGaplessTimeline Timeline;
};

// Finds the audio between a leading ID3v2 tag and a trailing ID3v1 tag.
TExactSource OpenExactSource(const std::string& path);

// Cuts samples [first, end) of source into output.
TExactCutResult CutExactly(const TExactSource& source, std::int64_t first, std::int64_t end,
                           const std::string& output, const TBytes& leading = {});

// Expects the cut at cutPath to decode in libmpg123 (gapless) to the source's samples
// [first, end), each within 1 LSB, and libmpg123 to report that length before decoding.
void ExpectExact(const TGaplessDecode& source, const std::string& cutPath, std::int64_t first,
                 std::int64_t end);
