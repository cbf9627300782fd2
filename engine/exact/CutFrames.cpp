/*
 * Walks a source's MPEG frames for an exact cut. TSourceFrames steps frame by frame, keeping the
 * latest frame's place and taking the first frame's header as the stream's format. CollectStart
 * advances to the first copied frame and gathers the bit-reservoir bytes that frame reaches back
 * into. CollectCopied then records the copied frames' file runs, TOC offsets and any bitrate
 * change, while TMusicCrc folds their bytes into a CRC-16 block by block. Both collectors draw on
 * one TSourceFrames, CollectStart first.
 */
#include "CutFrames.h"

#include <algorithm>

#include "Crc16.h"
#include "ExactCut.h"
#include "FileReader.h"
#include "Layer3SideInfo.h"

namespace {

// Enough recent frames to reach back 511 bytes of main data even at the lowest bitrates.
constexpr std::size_t RecentFrames = 32;
static_assert(ExactCutLeadFrames >= 2 + static_cast<std::int64_t>(RecentFrames));

struct TFramePlace {
    std::int64_t Pos = 0;
    int Length = 0;
};

// The last n bytes of main data before the frames in recent (oldest first), zeros where
// the stream has none.
std::vector<std::uint8_t> ReservoirBefore(TFileReader& source, const std::vector<TFramePlace>& recent,
                                          std::size_t newest, std::size_t count, int n)
{
    // The result is filled from its back: the newest frame gives the last bytes of its main-data
    // area, and older frames fill in front. For n=300 and a newest area of 200, bytes 100..299
    // come from the newest frame and bytes 0..99 from the one before.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n), 0);
    std::array<std::uint8_t, MaxFrameLength> frame{};
    int missing = n;
    for (std::size_t i = 0; i < count && missing > 0; ++i) {
        // The slot steps back from the newest through the ring; adding RecentFrames keeps the
        // unsigned index from wrapping below zero.
        const TFramePlace& place = recent[(newest + RecentFrames - i) % RecentFrames];
        if (source.ReadAt(place.Pos, frame.data(), static_cast<std::size_t>(place.Length))
            < static_cast<std::size_t>(place.Length))
            break;
        const TFrameHeader header = TFrameHeader::Decode(frame.data());
        const int area = place.Length - MainDataOffset(header);
        const int take = std::min(area, missing);
        // A frame with no room after its side info gives nothing and is passed over.
        if (take <= 0)
            continue;
        missing -= take;
        std::copy(frame.data() + place.Length - take, frame.data() + place.Length, bytes.begin() + missing);
    }
    return bytes;
}

} // namespace

TSourceFrames::TSourceFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd)
    : FSource(source)
    , FAudioEnd(audioEnd)
    , FWalk(source, audioStart, audioEnd)
{
}

const std::uint8_t* TSourceFrames::Next(std::uint8_t* into, bool whole)
{
    while (!FWalk.AtEnd()) {
        FPos = FWalk.Position();
        const TFrameStep step = FWalk.SkipFrame();
        // Steps that yield no frame bytes are passed over.
        if (step.Bytes <= 0)
            continue;
        FLength = static_cast<int>(step.Bytes);
        // Frames before the cut copy only their 4-byte header, which is enough to check them
        // against the format.
        std::copy_n(FWalk.Frame(), whole ? FLength : 4, into);
        const TFrameHeader header = TFrameHeader::Decode(into);
        if (!FFormat.Valid)
            FFormat = header;
        // A frame that is not layer 3 or disagrees with the first frame's format ends the walk
        // with nullptr.
        return header.Layer == 3 && header.AgreesWith(FFormat) ? into : nullptr;
    }
    return nullptr; // the stream ends before the census said it does
}

TCutStart CollectStart(TSourceFrames& frames, std::int64_t rawFirst, std::int64_t rawEnd,
                       std::int64_t firstIndex)
{
    TCutStart start;
    const std::uint8_t* frame = frames.Next(start.Frame.data(), true);
    if (!frame)
        return start;
    start.Span = SpanOfCut(frames.Format(), rawFirst, rawEnd);
    // Up to the first frame copied, remembering where the recent ones lie.
    const std::int64_t p = start.Span.First;
    std::vector<TFramePlace> recent(RecentFrames);
    // Frame j's place is recorded in slot j % RecentFrames before moving on, and only frame p, the
    // first one copied, is read whole.
    for (std::int64_t j = firstIndex; j < p; ++j) {
        recent[static_cast<std::size_t>(j % RecentFrames)] = {frames.Pos(), frames.Length()};
        if (!(frame = frames.Next(start.Frame.data(), j + 1 == p)))
            return start;
    }
    start.Pos = frames.Pos();
    start.Length = frames.Length();
    const TFrameHeader header = TFrameHeader::Decode(frame);
    const TLayer3SideInfo side = ReadSideInfo(header, frame, static_cast<std::size_t>(start.Length));
    // A cut at the stream start (p of 0) has nothing before it to reach into; otherwise the reach
    // is capped at what the header allows.
    start.Reach = p > 0 ? std::min(side.MainDataBegin, MaxMainDataBegin(header)) : 0;
    // The newest slot is frame p-1's; it is written as p + RecentFrames - 1 so that it stays
    // non-negative, and at most the 32 remembered frames are searched.
    start.Reservoir = ReservoirBefore(
        frames.Source(), recent, static_cast<std::size_t>((p + RecentFrames - 1) % RecentFrames),
        static_cast<std::size_t>(std::min<std::int64_t>(p, RecentFrames)), start.Reach);
    start.Found = true;
    return start;
}

std::int64_t FramesBytes(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                         std::int64_t count, std::int64_t atMost)
{
    TFrameWalk walk(source, pos, audioEnd);
    std::int64_t bytes = 0;
    // Stops after count frames or once atMost bytes are reached, so the last frame may carry the
    // total past atMost.
    while (count > 0 && bytes < atMost && !walk.AtEnd()) {
        const TFrameStep step = walk.SkipFrame();
        if (step.Bytes <= 0)
            continue;
        bytes += step.Bytes;
        --count;
    }
    return bytes;
}

std::uint8_t* TMusicCrc::Room()
{
    // Guarantees room for a whole frame, folding the buffered bytes into the CRC first when there
    // is not enough.
    if (FUsed + MaxFrameLength > FBlock.size())
        Fold();
    return FBlock.data() + FUsed;
}

void TMusicCrc::Add(const std::uint8_t* bytes, std::size_t n)
{
    // Buffered bytes are folded first so that the CRC runs over the bytes in stream order.
    Fold();
    FCrc = Crc16(bytes, n, FCrc);
}

std::uint16_t TMusicCrc::Value()
{
    Fold();
    return FCrc;
}

void TMusicCrc::Fold()
{
    FCrc = Crc16(FBlock.data(), FUsed, FCrc);
    FUsed = 0;
}

TCopiedFrames CollectCopied(TSourceFrames& frames, const TCutStart& start, const TStreamPlan& plan,
                            TMusicCrc& crc)
{
    TCopiedFrames copied;
    const int firstBitrate = HeaderField::BitrateIndex.Of(start.Frame.data());
    std::size_t nextToc = 0;
    const std::uint8_t* frame = start.Frame.data();
    std::int64_t pos = start.Pos;
    int length = start.Length;
    // The start frame sits in start.Frame rather than in the CRC block, so it is added directly.
    crc.Add(frame, static_cast<std::size_t>(length));
    for (std::int64_t j = 0;; ++j) {
        if (HeaderField::BitrateIndex.Of(frame) != firstBitrate)
            copied.Vbr = true;
        // Each TOC entry whose output frame index, counted after the lead frames, is at or before
        // this frame gets the bytes copied before it.
        for (; nextToc < copied.TocOffsets.size() && plan.TocFrame(nextToc) <= plan.LeadFrames() + j; ++nextToc)
            copied.TocOffsets[nextToc] = copied.Bytes;
        copied.Bytes += length;
        // A frame that begins where the last run ends extends that run, so contiguous frames
        // become one file range.
        if (!copied.Runs.empty() && copied.Runs.back().Pos + copied.Runs.back().Length == pos)
            copied.Runs.back().Length += length;
        else
            copied.Runs.push_back({pos, length});
        // Only after plan.Span.Count() frames is the copy marked Complete; an early end of the
        // stream returns it incomplete.
        if (j + 1 == plan.Span.Count())
            break;
        // The next frame is read straight into the CRC block, and Took then counts its bytes in.
        if (!(frame = frames.Next(crc.Room(), true)))
            return copied;
        crc.Took(frames.Length());
        pos = frames.Pos();
        length = frames.Length();
    }
    copied.Complete = true;
    return copied;
}
