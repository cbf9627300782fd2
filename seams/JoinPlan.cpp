#include "JoinPlan.h"

#include <algorithm>

namespace {

// Moves the ends of two neighbouring ranges so that the stretch between them is a whole
// number of frames. False when no such stretch leaves both ranges samples.
bool RoundGap(TSampleRange& left, TSampleRange& right, std::int64_t spf)
{
    const std::int64_t gap = right.First - left.End;
    const std::int64_t down = gap / spf * spf;
    std::vector<std::int64_t> choices;
    if (down == gap) {
        choices = {gap};
    } else {
        const std::int64_t up = down + spf;
        if (gap - down <= up - gap)
            choices = {down, up};
        else
            choices = {up, down};
    }
    for (const std::int64_t rounded : choices) {
        if (rounded <= 0)
            continue;
        const std::int64_t more = rounded - gap; // > 0: removes more, < 0: keeps more
        std::int64_t fromLeft = more / 2;
        if (more > 0) {
            // Shared evenly where both sides can give their share, else the longer one
            // gives more; each keeps a sample at least.
            fromLeft = std::max(fromLeft, more - (right.End - right.First - 1));
            fromLeft = std::min(fromLeft, left.End - left.First - 1);
            const std::int64_t fromRight = more - fromLeft;
            if (fromRight > right.End - right.First - 1)
                continue;
        }
        left.End -= fromLeft;
        right.First += more - fromLeft;
        return true;
    }
    return false;
}

} // namespace

const TPlacedRange& TJoinPlan::RangeOfFrame(std::int64_t m, int samplesPerFrame) const
{
    std::size_t k = 0;
    while (k + 1 < Ranges.size() && Ranges[k + 1].OutFirst <= m * samplesPerFrame)
        ++k;
    return Ranges[k];
}

bool TJoinPlan::Reencoded(std::int64_t m) const
{
    return std::any_of(Windows.begin(), Windows.end(),
                       [m](const TSeamWindow& w) { return w.First <= m && m <= w.Last; });
}

TJoinPlan PlanJoin(const TJoinSource& source, std::vector<TSampleRange> ranges)
{
    TJoinPlan plan;
    const std::int64_t spf = source.SamplesPerFrame;
    if (spf <= 0)
        return plan;
    // Clip, drop the empty ones and merge those that touch.
    std::vector<TSampleRange> kept;
    for (TSampleRange r : ranges) {
        r.First = std::clamp<std::int64_t>(r.First, 0, source.Samples);
        r.End = std::clamp<std::int64_t>(r.End, r.First, source.Samples);
        if (r.End <= r.First)
            continue;
        if (!kept.empty() && r.First <= kept.back().End)
            kept.back().End = std::max(kept.back().End, r.End);
        else
            kept.push_back(r);
    }
    for (std::size_t k = 0; k + 1 < kept.size();) {
        if (RoundGap(kept[k], kept[k + 1], spf)) {
            ++k;
        } else {
            kept[k].End = kept[k + 1].End;
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
    }
    if (kept.empty())
        return plan;

    // Place them: the first after its preroll frames, each next one right after it.
    const std::int64_t firstRaw = kept.front().First + source.RawStart;
    const std::int64_t shift0 = std::max<std::int64_t>(0, firstRaw / spf - source.PrerollFrames);
    std::int64_t out = firstRaw - shift0 * spf;
    for (const TSampleRange& r : kept) {
        TPlacedRange placed;
        placed.RawFirst = r.First + source.RawStart;
        placed.RawEnd = r.End + source.RawStart;
        placed.OutFirst = out;
        placed.Shift = (placed.RawFirst - out) / spf;
        plan.Ranges.push_back(placed);
        out += placed.Length();
    }
    plan.MusicFrames = (out + spf - 1) / spf;
    plan.Samples = out - plan.Ranges.front().OutFirst;

    // A window around each seam, those that meet merged.
    for (std::size_t k = 1; k < plan.Ranges.size(); ++k) {
        const std::int64_t at = plan.Ranges[k].OutFirst;
        const std::int64_t c = at / spf;
        TSeamWindow w;
        w.First = std::max<std::int64_t>(0, c - SeamReach);
        w.Last = std::min(plan.MusicFrames - 1, c + SeamReach - (at % spf == 0 ? 1 : 0));
        plan.Seams.push_back({at - plan.Ranges.front().OutFirst, w.Count()});
        if (!plan.Windows.empty() && w.First <= plan.Windows.back().Last + 1)
            plan.Windows.back().Last = w.Last;
        else
            plan.Windows.push_back(w);
    }
    return plan;
}
