/*
 * Plans an exact cut, then writes it. PlanExactCut walks the source once: it finds the first
 * copied frame and the reservoir that frame reaches back into, lays out the stream with
 * PlanStream, and builds the filler and carrier frames. It then folds every audio frame into the
 * music CRC before it builds the header frame, all without writing. WriteExactCutPlan then emits
 * the header frame, the lead fillers, the carriers, the copied runs and the tail fillers. The CRC
 * must take the frames in that same order. WriteExactCut only puts the caller's leading bytes in
 * front.
 */
#include "ExactCut.h"

#include <algorithm>
#include <array>

#include "CutFrames.h"
#include "EncoderTag.h"
#include "Mp3Error.h"
#include "SafeOutput.h"
#include "SilentFrame.h"
#include "StreamPlan.h"

namespace {

// The header frame, its fields filled in from the plan and the copied frames.
std::vector<std::uint8_t> TagFrame(const TStreamPlan& plan, const TCopiedFrames& copied,
                                   std::uint16_t musicCrc, const TEncoderTag& source)
{
    // The frame starts zeroed at the header frame's full length, with the plan's header bytes at
    // its start; the fields below go to WriteEncoderTag.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(plan.TagFrameBytes()));
    std::copy(plan.TagHeader.begin(), plan.TagHeader.end(), frame.begin());
    // AudioOffset of frame Frames(), one past the last, is the length of all the audio, so
    // streamBytes is the header frame plus every audio frame.
    const std::int64_t streamBytes = plan.TagFrameBytes() + plan.AudioOffset(plan.Frames(), 0, copied.Bytes);
    std::array<std::int64_t, 100> offsets{};
    // copied.TocOffsets[i] only counts for entries that land on a copied frame; AudioOffset
    // ignores it for fillers and carriers.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = plan.AudioOffset(plan.TocFrame(i), copied.TocOffsets[i], copied.Bytes);
    TTagFields fields;
    fields.Vbr = copied.Vbr;
    fields.HasToc = plan.HasToc;
    // Counts too large for the 32-bit fields are held at UINT32_MAX rather than wrapped.
    fields.Frames = static_cast<std::uint32_t>(std::min<std::int64_t>(plan.Frames(), UINT32_MAX));
    fields.Bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(streamBytes, UINT32_MAX));
    fields.Toc = TocOf(offsets, plan.TagFrameBytes(), streamBytes);
    fields.Delay = plan.Delay;
    fields.Padding = plan.Padding;
    fields.MusicCrc = musicCrc;
    WriteEncoderTag(frame, fields, source);
    return frame;
}

void WriteTimes(TSafeOutput& output, const std::vector<std::uint8_t>& frame, std::int64_t times)
{
    for (std::int64_t i = 0; i < times; ++i)
        output.Write(frame.data(), frame.size());
}

} // namespace

EMp3Error SourceShrankError()
{
    return EMp3Error(TMp3Failure::SourceShrank, "The source file became shorter while it was being cut.");
}

TExactCutPlan PlanExactCut(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd,
                           const TGaplessTimeline& timeline, std::int64_t first, std::int64_t end,
                           std::int64_t trailingBytes, TFrameMark from)
{
    TExactCutPlan result;
    if (timeline.SamplesPerFrame <= 0)
        return result;
    // end is clamped against the already clamped first, so the range is never inverted: first 500
    // and end 200 give an empty cut at 500, Possible and with no header frame.
    result.First = first = std::clamp<std::int64_t>(first, 0, timeline.Samples);
    result.End = end = std::clamp<std::int64_t>(end, first, timeline.Samples);
    if (first == end) {
        result.Possible = true;
        return result;
    }

    // Collect the first frame copied and the reservoir it reaches back into.
    TStreamPlanInput in;
    in.SamplesPerFrame = timeline.SamplesPerFrame;
    // Timeline samples shift by RawStart into raw decoded samples, the unit that frame indices
    // count in.
    in.RawFirst = first + timeline.RawStart;
    in.RawEnd = end + timeline.RawStart;
    in.TrailingBytes = trailingBytes;
    // A known frame far enough before the cut: the frames before it need not be walked.
    if (!from.Known() || from.Index + ExactCutLeadFrames > in.RawFirst / in.SamplesPerFrame)
        from = {0, audioStart, 0};
    // With 1152 samples per frame and RawFirst 115200, the wanted frame is 100. A mark at index 60
    // is taken (60 + 34 = 94 ≤ 100); one at 70 sends the walk back to audioStart at index 0.
    TSourceFrames frames(source, from.Pos, audioEnd);
    const TCutStart start = CollectStart(frames, in.RawFirst, in.RawEnd, from.Index);
    // The stream ended or changed format before the first copied frame, so the plan stays not
    // Possible.
    if (!start.Found)
        return result;
    // Only the first copied frame's four header bytes reach the plan, as the model for the new
    // frames' format.
    std::copy(start.Frame.begin(), start.Frame.begin() + 4, in.FirstHeader.begin());
    in.Span = start.Span;
    in.Reach = start.Reach;
    in.Cbr = timeline.ConstantBitrate;
    // Copied bytes are counted only when a trailing tag sets a minimum size, and the count stops
    // once it reaches that minimum.
    if (const std::int64_t minBytes = MinStreamBytes(trailingBytes); minBytes > 0)
        in.CopiedBytes = FramesBytes(source, start.Pos, audioEnd, start.Span.Count(), minBytes);

    // Plan the stream.
    const TStreamPlan plan = PlanStream(in);
    if (!plan.Possible)
        return result;
    // One filler frame, with no reservoir, serves every lead and tail fill.
    result.Filler = SilentFrame(plan.FillerHeader, nullptr, 0);
    result.Carriers = CarrierFrames(plan.SilentHeader, start.Reservoir.data(), start.Reservoir.size(), plan.Carriers);

    // Collect the copied frames, the music CRC running over the new stream's audio.
    TMusicCrc crc;
    // The CRC takes the frames in write order: lead fillers, carriers, the copied frames inside
    // CollectCopied, then tail fillers.
    for (std::int64_t i = 0; i < plan.LeadFill; ++i)
        crc.Add(result.Filler.data(), result.Filler.size());
    for (const std::vector<std::uint8_t>& carrier : result.Carriers)
        crc.Add(carrier.data(), carrier.size());
    TCopiedFrames copied = CollectCopied(frames, start, plan, crc);
    if (!copied.Complete)
        return result;
    for (std::int64_t i = 0; i < plan.TailFill; ++i)
        crc.Add(result.Filler.data(), result.Filler.size());
    // The header frame can be built only now, once the CRC has taken all the audio and the copied
    // byte count and TOC offsets are known.
    result.TagFrame = TagFrame(plan, copied, crc.Value(), timeline.Tag);
    result.LeadFill = plan.LeadFill;
    result.TailFill = plan.TailFill;
    result.Runs = std::move(copied.Runs);
    // AudioBytes leaves out the caller's leading bytes.
    result.AudioBytes = static_cast<std::int64_t>(result.TagFrame.size()) + plan.AudioOffset(plan.Frames(), 0, copied.Bytes);
    result.Possible = true;
    return result;
}

void WriteExactCutPlan(TFileReader& source, const TExactCutPlan& plan, TSafeOutput& output)
{
    // This order must match the order in which PlanExactCut folds the CRC.
    output.Write(plan.TagFrame.data(), plan.TagFrame.size());
    WriteTimes(output, plan.Filler, plan.LeadFill);
    for (const std::vector<std::uint8_t>& carrier : plan.Carriers)
        output.Write(carrier.data(), carrier.size());
    for (const TRun& run : plan.Runs)
        if (!output.CopyFrom(source, run.Pos, run.Length))
            throw SourceShrankError();
    WriteTimes(output, plan.Filler, plan.TailFill);
}

TExactCutResult WriteExactCut(TFileReader& source, std::int64_t audioStart,
                              std::int64_t audioEnd, const TGaplessTimeline& timeline,
                              std::int64_t first, std::int64_t end,
                              const std::vector<std::uint8_t>& leading, TSafeOutput& output,
                              std::int64_t trailingBytes, TFrameMark from)
{
    TExactCutResult result;
    const TExactCutPlan plan = PlanExactCut(source, audioStart, audioEnd, timeline, first, end, trailingBytes, from);
    if (!plan.Possible)
        return result;
    // Leading bytes go out only after the plan is found Possible, so a cut that cannot be made
    // writes nothing.
    output.Write(leading.data(), leading.size());
    WriteExactCutPlan(source, plan, output);
    result.Done = true;
    result.Bytes = static_cast<std::int64_t>(leading.size()) + plan.AudioBytes;
    result.Samples = plan.End - plan.First;
    return result;
}
