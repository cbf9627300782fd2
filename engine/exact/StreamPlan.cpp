#include "StreamPlan.h"

#include <algorithm>

#include "EncoderTag.h"
#include "GaplessTimeline.h"
#include "Layer3SideInfo.h"

namespace {

constexpr int FieldMax = 4095; // delay and padding are 12-bit fields
// ffmpeg takes a file for MP3 with confidence only when it opens with this many frames in
// a row (header frame included); fewer, and it warns of a possible misdetection and
// trims the delay and padding wrongly.
constexpr std::int64_t MinStreamFrames = 7;
// libmpg123 (gapless) decodes only from this many frames before the one that holds the
// first sample it plays; it skips the frames before undecoded, and a decoded frame whose
// main_data_begin reaches back further than the main data of the frames it decoded is
// played as silence. So the reservoir carriers must lie within these frames.
constexpr std::int64_t DecoderLeadFrames = 4;

int FrameLengthOf(const THeaderBytes& header)
{
    return HasSync(header.data()) ? TFrameHeader::Decode(header.data()).FrameLength : 0;
}

// The header of like's format whose frame is at least minLength long, or its longest.
THeaderBytes HeaderOfAtLeast(const std::uint8_t* like, int minLength)
{
    const THeaderBytes header = FittingHeader(like, minLength);
    return HasSync(header.data()) ? header : LongestHeader(like);
}

} // namespace

TCopySpan SpanOfCut(const TFrameHeader& format, std::int64_t rawFirst, std::int64_t rawEnd)
{
    TCopySpan span;
    const std::int64_t spf = format.SamplesPerFrame;
    span.Wanted = rawFirst / spf;
    span.Last = (rawEnd - 1) / spf;
    span.First = std::max<std::int64_t>(0, span.Wanted - PrerollFrames(format));
    return span;
}

int TStreamPlan::TagFrameBytes() const
{
    return FrameLengthOf(TagHeader);
}

int TStreamPlan::CarrierBytes() const
{
    return FrameLengthOf(SilentHeader);
}

int TStreamPlan::FillerBytes() const
{
    return FrameLengthOf(FillerHeader);
}

std::int64_t TStreamPlan::AudioOffset(std::int64_t k, std::int64_t copiedOffset, std::int64_t copiedBytes) const
{
    if (k < LeadFill)
        return k * FillerBytes();
    std::int64_t at = LeadFill * FillerBytes();
    if (k < LeadFrames())
        return at + (k - LeadFill) * CarrierBytes();
    at += std::int64_t{Carriers} * CarrierBytes();
    const std::int64_t j = k - LeadFrames();
    if (j < Span.Count())
        return at + copiedOffset;
    return at + copiedBytes + (j - Span.Count()) * FillerBytes();
}

namespace {

// Where the first wanted sample lies after the copied preroll frames, less the decoder's
// own delay: gapless readers skip that too, so it must lie at least that far into the new
// stream, or a silent frame goes first.
std::int64_t DelayBeforeWanted(const TStreamPlanInput& in)
{
    const std::int64_t spf = in.SamplesPerFrame;
    return (in.Span.Wanted - in.Span.First) * spf + in.RawFirst - in.Span.Wanted * spf - DecoderDelay;
}

// The silent frames that open the audio and carry the reservoir the first copied frame
// reaches back into. The carriers' samples count into the delay, a 12-bit field, and
// libmpg123 decodes only the carriers just before the copied preroll (DecoderLeadFrames):
// where more frames of the source's bitrate would be needed, one frame of a higher one
// carries the bytes. False when no frame of this format can.
bool PlanCarriers(const TStreamPlanInput& in, const TFrameHeader& first, const THeaderBytes& own,
                  TStreamPlan& plan)
{
    const std::int64_t spf = in.SamplesPerFrame;
    if (in.Reach <= 0 && in.RawFirst - in.Span.First * spf >= DecoderDelay)
        return true;
    const int ownArea = FrameLengthOf(own) - (4 + SideInfoSize(first));
    const int ownCarriers = std::max(1, (in.Reach + ownArea - 1) / ownArea);
    const std::int64_t decodedCarriers = DecoderLeadFrames - (in.Span.Wanted - in.Span.First);
    if (in.Cbr && ownCarriers <= decodedCarriers && DelayBeforeWanted(in) + ownCarriers * spf <= FieldMax) {
        plan.SilentHeader = own;
        plan.Carriers = ownCarriers;
    } else {
        plan.SilentHeader = FittingHeader(in.FirstHeader.data(), 4 + SideInfoSize(first) + in.Reach);
        plan.Carriers = 1;
    }
    plan.Silent = HasSync(plan.SilentHeader.data());
    return plan.Silent;
}

// The header frame (the source's bitrate where it fits, from a CBR source) and the frames
// of silence that fill out a short cut. False when no frame of this format is long enough.
bool PlanTagAndFiller(const TStreamPlanInput& in, const TFrameHeader& first, const THeaderBytes& own,
                      TStreamPlan& plan)
{
    const std::uint8_t* like = in.FirstHeader.data();
    if (in.Cbr && FrameLengthOf(own) >= TagFrameMinLength(first, false))
        plan.TagHeader = own;
    else
        plan.TagHeader = FittingHeader(like, TagFrameMinLength(first));
    plan.FillerHeader = FittingHeader(like, MainDataOffset(first));
    return HasSync(plan.TagHeader.data()) && HasSync(plan.FillerHeader.data());
}

// A short stream followed by a trailing tag grows: a CBR one by more silent frames, then
// (as any other) by its header frame, then by longer silent frames.
void GrowForTrailingBytes(const TStreamPlanInput& in, std::int64_t tailRoom, std::int64_t leadRoom, TStreamPlan& plan)
{
    const std::int64_t minBytes = MinStreamBytes(in.TrailingBytes);
    if (minBytes <= 0)
        return;
    const std::uint8_t* like = in.FirstHeader.data();
    auto total = [&] {
        return plan.TagFrameBytes() + std::int64_t{plan.Carriers} * plan.CarrierBytes()
            + (plan.LeadFill + plan.TailFill) * plan.FillerBytes() + in.CopiedBytes;
    };
    while (in.Cbr && total() < minBytes && (plan.TailFill < tailRoom || plan.LeadFill < leadRoom))
        ++(plan.TailFill < tailRoom ? plan.TailFill : plan.LeadFill);
    if (total() < minBytes)
        plan.TagHeader = HeaderOfAtLeast(like, static_cast<int>(std::min<std::int64_t>(
                                                   MaxFrameLength, plan.TagFrameBytes() + minBytes - total())));
    while (total() < minBytes) {
        if (plan.LeadFill + plan.TailFill > 0 && plan.FillerHeader != LongestHeader(like))
            plan.FillerHeader = LongestHeader(like);
        else if (plan.TailFill < tailRoom)
            ++plan.TailFill;
        else if (plan.LeadFill < leadRoom)
            ++plan.LeadFill;
        else
            break;
    }
}

} // namespace

TStreamPlan PlanStream(const TStreamPlanInput& in)
{
    TStreamPlan plan;
    plan.Span = in.Span;
    const TFrameHeader first = TFrameHeader::Decode(in.FirstHeader.data());
    const std::int64_t spf = in.SamplesPerFrame;
    if (!first.Valid || spf <= 0)
        return plan;
    // The source's own bitrate (without padding), for a CBR source's frames.
    const THeaderBytes own = FittingHeader(in.FirstHeader.data(), 0);
    if (!PlanCarriers(in, first, own, plan) || !PlanTagAndFiller(in, first, own, plan))
        return plan;

    // Where the wanted samples lie in the new stream without fillers; fillers (see
    // MinStreamFrames) are hidden by the delay before the audio or by the padding after it.
    const std::int64_t copied = in.Span.Count();
    const std::int64_t delay0 = plan.Carriers * spf + DelayBeforeWanted(in);
    const std::int64_t padding0 = (plan.Carriers + copied) * spf - delay0 - (in.RawEnd - in.RawFirst);
    const std::int64_t tailRoom = std::max<std::int64_t>(0, (FieldMax - padding0) / spf);
    const std::int64_t leadRoom = std::max<std::int64_t>(0, (FieldMax - delay0) / spf);
    const std::int64_t missingFrames = std::max<std::int64_t>(0, MinStreamFrames - 1 - plan.Carriers - copied);
    plan.TailFill = std::min(tailRoom, missingFrames);
    plan.LeadFill = std::min(leadRoom, missingFrames - plan.TailFill);
    GrowForTrailingBytes(in, tailRoom, leadRoom, plan);

    const std::int64_t delay = delay0 + plan.LeadFill * spf;
    const std::int64_t padding = padding0 + plan.TailFill * spf;
    if (delay < 0 || delay > FieldMax || padding < 0 || padding > FieldMax)
        return plan;
    plan.Delay = static_cast<int>(delay);
    plan.Padding = static_cast<int>(padding);
    plan.HasToc = plan.TagFrameBytes() >= TagFrameMinLength(first, true);
    plan.Possible = true;
    return plan;
}

std::array<std::uint8_t, 100> TocOf(const std::array<std::int64_t, 100>& offsets, int tagFrameBytes,
                                    std::int64_t streamBytes)
{
    std::array<std::uint8_t, 100> toc{};
    for (std::size_t i = 0; i < toc.size(); ++i)
        toc[i] = static_cast<std::uint8_t>(
            std::min<std::int64_t>(255, (tagFrameBytes + offsets[i]) * 256 / streamBytes));
    return toc;
}
