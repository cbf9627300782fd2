/*
 * Keeps a bounded, thinning list of frame marks as the census feeds every audio frame in order,
 * and records the first frame whose header leaves layer 3 or disagrees with the first frame's
 * format. AtMost then binary-searches that list for where a later walk may begin.
 */
#include "FrameIndex.h"

#include <algorithm>

// At least two, because thinning always keeps mark 0, so with one slot it would free no room.
TFrameIndex::TFrameIndex(std::size_t capacity) : FCapacity(std::max<std::size_t>(capacity, 2))
{
}

void TFrameIndex::Add(const TFrameMark& mark, const TFrameHeader& header)
{
    if (!FFormat.Valid)
        FFormat = header;
    if (FFirstOdd < 0 && (header.Layer != 3 || !header.AgreesWith(FFormat)))
        FFirstOdd = mark.Index;
    if (mark.Index % FStep != 0)
        return;
    if (FMarks.size() == FCapacity) {
        // With capacity 4 and step 1, marks 0–3 are held. Frame 4 keeps 0 and 2, sets step 2, and
        // is added, giving 0, 2, 4.
        std::erase_if(FMarks, [this](const TFrameMark& kept) { return kept.Index % (2 * FStep) != 0; });
        FStep *= 2;
        if (mark.Index % FStep != 0)
            return;
    }
    FMarks.push_back(mark);
}

TFrameMark TFrameIndex::AtMost(std::int64_t index, std::int64_t ticks) const
{
    // Index and ticks both grow along the marks.
    const auto after = std::partition_point(FMarks.begin(), FMarks.end(), [&](const TFrameMark& mark) {
        // partition_point needs this to hold for a prefix only, which the rising Index and Ticks
        // ensure.
        return mark.Index <= index && mark.Ticks <= ticks;
    });
    return after == FMarks.begin() ? TFrameMark{} : *(after - 1);
}
