/*
 * Works out, from the request and the analysis alone, which source samples a join keeps and where
 * each lands in the output. The exact layer-3 path mirrors PlanJoin's placement. Otherwise
 * FramesKept gives each stretch, and each starts where the one before it ended.
 */
#include "JoinKept.h"

#include <limits>

#include "JoinPlan.h"

TKeptAudio KeptOfJoin(const TCutRequest& request, const TMp3Analysis& source)
{
    TKeptAudio kept = NothingKept(source);
    const TGaplessTimeline& timeline = source.Timeline;
    if (request.Mode == TCutMode::Exact && source.Layer == 3 && timeline.SamplesPerFrame > 0) {
        TJoinSource in;
        in.SamplesPerFrame = timeline.SamplesPerFrame;
        in.PrerollFrames = source.MpegVersion == 1.0 ? 1 : 2;
        in.RawStart = timeline.RawStart;
        in.Samples = timeline.Samples;
        in.Frames = source.AudioFrames;
        std::vector<TSampleRange> samples;
        for (const TTimeRange& r : request.Ranges)
            samples.push_back({timeline.SampleAt(r.Start),
                               timeline.SampleAt(r.EndOr(std::numeric_limits<TMilliseconds>::max() / 2))});
        const TJoinPlan plan = PlanJoin(in, samples);
        for (const TPlacedRange& r : plan.Ranges)
            kept.Stretches.push_back({r.RawFirst - timeline.RawStart, r.RawEnd - timeline.RawStart,
                                      r.OutFirst - plan.Ranges.front().OutFirst});
        return kept;
    }
    std::int64_t out = 0;
    for (const TTimeRange& r : request.Ranges) {
        kept.Stretches.push_back(FramesKept(r, source, out));
        // out grows by each stretch's source length, so the next stretch follows it with no gap.
        out += kept.Stretches.back().SourceEnd - kept.Stretches.back().SourceFirst;
    }
    return kept;
}
