#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameHeader.h"
#include "FrameMarks.h"

// A sparse index of a source's audio frames, filled by the census: the mark of every
// Step()-th frame, at most a fixed number of marks; when full, every other mark goes and
// the step doubles, so its memory stays bounded however long the file. A cut starts its
// walk at the mark before it instead of at the first frame.
class TFrameIndex {
public:
    static constexpr std::size_t DefaultCapacity = 4096;
    TFrameIndex() = default;
    explicit TFrameIndex(std::size_t capacity);

    // The next audio frame, in the order of the walk: mark.Index counts from 0.
    void Add(const TFrameMark& mark, const TFrameHeader& header);
    // The last mark whose index is at most index and whose start is at most ticks; none
    // (Pos -1) before the first.
    TFrameMark AtMost(std::int64_t index, std::int64_t ticks) const;
    // The first audio frame that is not layer 3 in the first frame's format; -1 for none.
    std::int64_t FirstOddFrame() const { return FFirstOdd; }

    std::int64_t Step() const { return FStep; }
    const std::vector<TFrameMark>& Marks() const { return FMarks; }

private:
    std::size_t FCapacity = DefaultCapacity;
    std::int64_t FStep = 1;
    std::vector<TFrameMark> FMarks;
    TFrameHeader FFormat;
    std::int64_t FFirstOdd = -1;
};
