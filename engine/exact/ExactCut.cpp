#include "ExactCut.h"

#include <algorithm>
#include <array>

#include "Crc16.h"
#include "FileReader.h"
#include "FrameWalk.h"
#include "Layer3SideInfo.h"
#include "Mp3Error.h"
#include "SafeOutput.h"
#include "SilentFrame.h"

namespace {

// Frames decoded before the first wanted one so that its first granule overlaps right:
// the decoder needs the two granules before it.
int PrerollFrames(const TFrameHeader& header)
{
    return header.VersionCode == 3 ? 1 : 2;
}

// Enough recent frames to reach back 511 bytes of main data even at the lowest bitrates.
constexpr std::size_t RecentFrames = 32;
constexpr int FieldMax = 4095; // delay and padding are 12-bit fields
// ffmpeg takes a file for MP3 with confidence only when it opens with this many frames in
// a row (header frame included); fewer, and it warns of a possible misdetection and
// trims the delay and padding wrongly.
constexpr std::int64_t MinStreamFrames = 7;

struct TFramePlace {
    std::int64_t Pos = 0;
    int Length = 0;
};

// A stretch of the source copied as it stands.
struct TRun {
    std::int64_t Pos = 0;
    std::int64_t Length = 0;
};

class TReadBuffer {
public:
    const std::uint8_t* Read(TFileReader& source, std::int64_t pos, int n)
    {
        if (source.ReadAt(pos, FBytes.data(), static_cast<std::size_t>(n)) < static_cast<std::size_t>(n))
            return nullptr;
        return FBytes.data();
    }
    std::uint8_t* Data() { return FBytes.data(); }

private:
    std::array<std::uint8_t, MaxFrameLength> FBytes{};
};

// The music CRC of the new stream's audio frames, in their order. The copied frames are
// read straight into a block that is folded in whole: long inputs fold fastest.
class TMusicCrc {
public:
    // Where the next copied frame (at most MaxFrameLength bytes) is to be read.
    std::uint8_t* Room()
    {
        if (FUsed + MaxFrameLength > FBlock.size())
            Fold();
        return FBlock.data() + FUsed;
    }
    void Took(int n) { FUsed += static_cast<std::size_t>(n); }
    void Add(const std::uint8_t* bytes, std::size_t n)
    {
        Fold();
        FCrc = Crc16(bytes, n, FCrc);
    }
    std::uint16_t Value()
    {
        Fold();
        return FCrc;
    }

private:
    void Fold()
    {
        FCrc = Crc16(FBlock.data(), FUsed, FCrc);
        FUsed = 0;
    }

    std::vector<std::uint8_t> FBlock = std::vector<std::uint8_t>(256 * 1024);
    std::size_t FUsed = 0;
    std::uint16_t FCrc = 0;
};

// The last n bytes of main data before the frames in recent (oldest first), zeros where
// the stream has none.
std::vector<std::uint8_t> ReservoirBefore(TFileReader& source, const std::vector<TFramePlace>& recent,
                                          std::size_t newest, std::size_t count, int n)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n), 0);
    TReadBuffer buffer;
    int missing = n;
    for (std::size_t i = 0; i < count && missing > 0; ++i) {
        const TFramePlace& place = recent[(newest + RecentFrames - i) % RecentFrames];
        const std::uint8_t* frame = buffer.Read(source, place.Pos, place.Length);
        if (!frame)
            break;
        const TFrameHeader header = TFrameHeader::Decode(frame);
        const int area = place.Length - MainDataOffset(header);
        const int take = std::min(area, missing);
        if (take <= 0)
            continue;
        missing -= take;
        std::copy(frame + place.Length - take, frame + place.Length, bytes.begin() + missing);
    }
    return bytes;
}

// The bytes of count frames from pos on, counted only until they reach atMost.
std::int64_t FramesBytes(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                         std::int64_t count, std::int64_t atMost)
{
    TFrameWalk walk(source, pos, audioEnd);
    std::int64_t bytes = 0;
    while (count > 0 && bytes < atMost && !walk.AtEnd()) {
        const TFrameStep step = walk.SkipFrame();
        if (step.Bytes <= 0)
            continue;
        bytes += step.Bytes;
        --count;
    }
    return bytes;
}

int FrameLengthOf(const THeaderBytes& header)
{
    return TFrameHeader::Decode(header.data()).FrameLength;
}

// The header of like's format whose frame is at least minLength long, or its longest.
THeaderBytes HeaderOfAtLeast(const std::uint8_t* like, int minLength)
{
    const THeaderBytes header = FittingHeader(like, minLength);
    return header[0] == 0xFF ? header : LongestHeader(like);
}

} // namespace

TExactCutResult WriteExactCut(TFileReader& source, std::int64_t audioStart,
                              std::int64_t audioEnd, const TGaplessTimeline& timeline,
                              std::int64_t first, std::int64_t end,
                              const std::vector<std::uint8_t>& leading, TSafeOutput& output,
                              std::int64_t trailingBytes)
{
    TExactCutResult result;
    const std::int64_t spf = timeline.SamplesPerFrame;
    if (spf <= 0)
        return result;
    first = std::clamp<std::int64_t>(first, 0, timeline.Samples);
    end = std::clamp<std::int64_t>(end, first, timeline.Samples);
    if (first == end) {
        output.Write(leading.data(), leading.size());
        result.Done = true;
        result.Bytes = static_cast<std::int64_t>(leading.size());
        return result;
    }

    // Raw samples of the source's audio frames: frame j holds [j × spf, (j + 1) × spf).
    const std::int64_t rawFirst = first + timeline.RawStart;
    const std::int64_t rawEnd = end + timeline.RawStart;
    const std::int64_t wanted = rawFirst / spf;
    const std::int64_t last = (rawEnd - 1) / spf;

    TFrameWalk walk(source, audioStart, audioEnd);
    TReadBuffer buffer;
    TFrameHeader format;
    // The next audio frame of the walk, read into into (whole, or only its header),
    // checked to be of the stream's one layer 3 format.
    std::int64_t pos = 0;
    int length = 0;
    auto nextFrame = [&](std::uint8_t* into, bool whole) -> const std::uint8_t* {
        while (!walk.AtEnd()) {
            pos = walk.Position();
            const TFrameStep step = walk.SkipFrame();
            if (step.Bytes <= 0)
                continue;
            length = static_cast<int>(step.Bytes);
            const std::size_t n = static_cast<std::size_t>(whole ? length : 4);
            if (source.ReadAt(pos, into, n) < n)
                return nullptr;
            const TFrameHeader header = TFrameHeader::Decode(into);
            if (!format.Valid)
                format = header;
            return header.Layer == 3 && header.AgreesWith(format) ? into : nullptr;
        }
        return nullptr; // the stream ends before the census said it does
    };

    // Up to the first frame copied, p, remembering where the recent ones lie.
    std::vector<TFramePlace> recent(RecentFrames);
    const std::uint8_t* frame = nextFrame(buffer.Data(), true);
    if (!frame)
        return result;
    const std::int64_t p = std::max<std::int64_t>(0, wanted - PrerollFrames(format));
    for (std::int64_t j = 0; j < p; ++j) {
        recent[static_cast<std::size_t>(j % RecentFrames)] = {pos, length};
        if (!(frame = nextFrame(buffer.Data(), j + 1 == p)))
            return result;
    }
    THeaderBytes firstHeader;
    std::copy(frame, frame + 4, firstHeader.begin());
    const TFrameHeader firstDecoded = TFrameHeader::Decode(frame);
    const TLayer3SideInfo side = ReadSideInfo(firstDecoded, frame, static_cast<std::size_t>(length));
    const int reach = p > 0 ? std::min(side.MainDataBegin, MaxMainDataBegin(firstDecoded)) : 0;
    const std::vector<std::uint8_t> reservoir = ReservoirBefore(
        source, recent, static_cast<std::size_t>((p + RecentFrames - 1) % RecentFrames),
        static_cast<std::size_t>(std::min<std::int64_t>(p, RecentFrames)), reach);

    // Gapless readers skip their own delay too: the first wanted sample must lie at least
    // that far into the new stream, or a silent frame goes first.
    const bool silent = reach > 0 || rawFirst - p * spf < DecoderDelay;
    std::vector<std::uint8_t> silentFrame;
    if (silent) {
        const THeaderBytes header =
            FittingHeader(firstHeader.data(), 4 + SideInfoSize(firstDecoded) + reach);
        if (header[0] != 0xFF)
            return result;
        silentFrame = SilentFrame(header, reservoir.data(), reservoir.size());
    }
    THeaderBytes tagHeader = FittingHeader(firstHeader.data(), TagFrameMinLength(firstDecoded));
    if (tagHeader[0] != 0xFF)
        return result;

    // Frames of silence that fill out a short cut (see MinStreamFrames), hidden by the
    // delay before the audio or by the padding after it.
    THeaderBytes fillerHeader = FittingHeader(firstHeader.data(), MainDataOffset(firstDecoded));
    if (fillerHeader[0] != 0xFF)
        return result;
    const std::int64_t copied = last - p + 1;
    const std::int64_t reservoirFrames = silent ? 1 : 0;
    // Where the wanted samples lie in the new stream without fillers.
    const std::int64_t delay0 = (reservoirFrames + wanted - p) * spf + rawFirst - wanted * spf - DecoderDelay;
    const std::int64_t padding0 = (reservoirFrames + copied) * spf + DecoderDelay - (delay0 + DecoderDelay + end - first);
    const std::int64_t tailRoom = std::max<std::int64_t>(0, (FieldMax - padding0) / spf);
    const std::int64_t leadRoom = std::max<std::int64_t>(0, (FieldMax - delay0) / spf);
    const std::int64_t missingFrames = std::max<std::int64_t>(0, MinStreamFrames - 1 - reservoirFrames - copied);
    std::int64_t tailFill = std::min(tailRoom, missingFrames);
    std::int64_t leadFill = std::min(leadRoom, missingFrames - tailFill);

    // ffmpeg takes a file that runs on more than a sixteenth past the header frame's byte
    // count for two files joined and drops the frame count: a short stream followed by an
    // ID3v1 tag grows, its header frame first, then its silent frames.
    const std::int64_t minBytes = trailingBytes > 0 ? 16 * trailingBytes : 0;
    if (minBytes > 0) {
        const std::int64_t copiedBytes = FramesBytes(source, pos, audioEnd, copied, minBytes);
        auto total = [&] {
            return FrameLengthOf(tagHeader) + static_cast<std::int64_t>(silentFrame.size())
                + (leadFill + tailFill) * FrameLengthOf(fillerHeader) + copiedBytes;
        };
        if (total() < minBytes)
            tagHeader = HeaderOfAtLeast(firstHeader.data(),
                                        static_cast<int>(std::min<std::int64_t>(MaxFrameLength, FrameLengthOf(tagHeader) + minBytes - total())));
        while (total() < minBytes) {
            if (leadFill + tailFill > 0 && fillerHeader != LongestHeader(firstHeader.data()))
                fillerHeader = LongestHeader(firstHeader.data());
            else if (tailFill < tailRoom)
                ++tailFill;
            else if (leadFill < leadRoom)
                ++leadFill;
            else
                break;
        }
    }
    const std::vector<std::uint8_t> filler = SilentFrame(fillerHeader, nullptr, 0);

    const std::int64_t leadFrames = leadFill + reservoirFrames;
    const std::int64_t frames = leadFrames + copied + tailFill;
    TTagFields fields;
    fields.Delay = static_cast<int>(delay0 + leadFill * spf);
    fields.Padding = static_cast<int>(padding0 + tailFill * spf);
    if (fields.Delay < 0 || fields.Delay > FieldMax || fields.Padding < 0 || fields.Padding > FieldMax)
        return result;

    // The TOC: entry i points at output frame i × frames / 100.
    std::array<std::int64_t, 100> tocAt{}; // offsets from the first audio frame
    std::size_t nextToc = 0;
    std::int64_t outIndex = 0;
    std::int64_t audioBytes = 0;
    TMusicCrc crc;
    // Counts one more frame of the new stream's audio.
    auto place = [&](std::int64_t n) {
        for (; nextToc < tocAt.size() && static_cast<std::int64_t>(nextToc) * frames / 100 <= outIndex; ++nextToc)
            tocAt[nextToc] = audioBytes;
        audioBytes += n;
        ++outIndex;
    };
    auto placeMade = [&](const std::vector<std::uint8_t>& bytes) {
        place(static_cast<std::int64_t>(bytes.size()));
        crc.Add(bytes.data(), bytes.size());
    };
    for (std::int64_t i = 0; i < leadFill; ++i)
        placeMade(filler);
    if (silent)
        placeMade(silentFrame);

    // The copied frames p..last: whether their bitrates vary, and the stretches of the
    // source they form. Frame p is at hand; the others are read into the CRC's block.
    std::vector<TRun> runs;
    crc.Add(frame, static_cast<std::size_t>(length));
    for (std::int64_t j = p;; ++j) {
        if ((frame[2] >> 4) != (firstHeader[2] >> 4))
            fields.Vbr = true;
        place(length);
        if (!runs.empty() && runs.back().Pos + runs.back().Length == pos)
            runs.back().Length += length;
        else
            runs.push_back({pos, length});
        if (j == last)
            break;
        if (!(frame = nextFrame(crc.Room(), true)))
            return result;
        crc.Took(length);
    }
    for (std::int64_t i = 0; i < tailFill; ++i)
        placeMade(filler);

    std::vector<std::uint8_t> tagFrame(static_cast<std::size_t>(TFrameHeader::Decode(tagHeader.data()).FrameLength));
    std::copy(tagHeader.begin(), tagHeader.end(), tagFrame.begin());
    const std::int64_t streamBytes = static_cast<std::int64_t>(tagFrame.size()) + audioBytes;
    fields.Frames = static_cast<std::uint32_t>(std::min<std::int64_t>(frames, UINT32_MAX));
    fields.Bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(streamBytes, UINT32_MAX));
    for (std::size_t i = 0; i < tocAt.size(); ++i)
        fields.Toc[i] = static_cast<std::uint8_t>(std::min<std::int64_t>(
            255, (static_cast<std::int64_t>(tagFrame.size()) + tocAt[i]) * 256 / streamBytes));
    fields.MusicCrc = crc.Value();
    WriteEncoderTag(tagFrame, fields, timeline.Tag);

    output.Write(leading.data(), leading.size());
    output.Write(tagFrame.data(), tagFrame.size());
    for (std::int64_t i = 0; i < leadFill; ++i)
        output.Write(filler.data(), filler.size());
    output.Write(silentFrame.data(), silentFrame.size());
    for (const TRun& run : runs)
        if (!output.CopyFrom(source, run.Pos, run.Length))
            throw EMp3Error("The source file became shorter while it was being cut.");
    for (std::int64_t i = 0; i < tailFill; ++i)
        output.Write(filler.data(), filler.size());
    result.Done = true;
    result.Bytes = static_cast<std::int64_t>(leading.size()) + streamBytes;
    result.Samples = end - first;
    return result;
}
