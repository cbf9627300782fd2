/*
 * Moves chapter times from the source to the new file. Each chapter's millisecond bounds become
 * samples and are matched against the kept stretches in order. Where its first and last kept
 * samples land in the new file become milliseconds again, rounded up. Chapters left with too
 * little are dropped, and the rest are sorted by their new start.
 */
#include "Chapters.h"

#include <algorithm>
#include <limits>

#include "GaplessTimeline.h"

namespace {

// The sample a chapter's time names: floor(ms × rate / 1000), as the timeline counts.
std::int64_t SampleOf(TMilliseconds ms, int rate)
{
    // far keeps ms × rate from overflowing; a time past it is pinned to far / 1000.
    constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max() / 4;
    if (ms <= 0 || rate <= 0)
        return 0;
    return ms > far / rate ? far / 1000 : ms * rate / 1000;
}

// Where a chapter's kept samples lie in the new file, and how many are kept.
struct TPlaced {
    bool Kept = false;
    std::int64_t OutFirst = 0;
    std::int64_t OutEnd = 0;
    std::int64_t Samples = 0;
};

TPlaced Place(std::int64_t first, std::int64_t end, const std::vector<TKeptStretch>& stretches)
{
    TPlaced placed;
    for (const TKeptStretch& k : stretches) {
        const std::int64_t lo = std::max(first, k.SourceFirst);
        const std::int64_t hi = std::min(end, k.SourceEnd);
        // A chapter that is a point is kept where a stretch holds its sample.
        const bool holds = first == end ? k.SourceFirst <= first && first < k.SourceEnd : lo < hi;
        if (!holds)
            continue;
        if (!placed.Kept)
            placed.OutFirst = k.OutFirst + (lo - k.SourceFirst);
        placed.OutEnd = k.OutFirst + (std::max(lo, hi) - k.SourceFirst);
        placed.Samples += std::max<std::int64_t>(0, hi - lo);
        placed.Kept = true;
    }
    return placed;
}

} // namespace

bool TKeptAudio::WholeSource() const
{
    return Stretches.size() == 1 && Stretches.front().SourceFirst <= 0
        && Stretches.front().SourceEnd >= SourceSamples;
}

std::vector<TChapter> RemapChapters(const std::vector<TChapter>& chapters, const TKeptAudio& kept)
{
    std::vector<TChapter> out;
    if (kept.SampleRate <= 0)
        return out;
    for (const TChapter& chapter : chapters) {
        const std::int64_t first = SampleOf(chapter.StartMs, kept.SampleRate);
        const std::int64_t end = std::max(first, SampleOf(chapter.EndMs, kept.SampleRate));
        const TPlaced placed = Place(first, end, kept.Stretches);
        // Fewer kept samples than a frame drops a chapter unless all of it is kept: with
        // 1152-sample frames, a 500-sample chapter kept whole stays.
        if (!placed.Kept || (placed.Samples < kept.SamplesPerFrame && placed.Samples < end - first))
            continue;
        TChapter moved = chapter;
        moved.StartMs = SamplesToMsRoundedUp(placed.OutFirst, kept.SampleRate);
        moved.EndMs = SamplesToMsRoundedUp(placed.OutEnd, kept.SampleRate);
        out.push_back(std::move(moved));
    }
    // Stable, so chapters with equal new starts keep their input order.
    std::stable_sort(out.begin(), out.end(),
                     [](const TChapter& a, const TChapter& b) { return a.StartMs < b.StartMs; });
    return out;
}
