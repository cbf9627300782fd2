/*
 * Writes the exact join. TJoinWriter reads source frames, the bit reservoir a frame reaches back
 * into, and the joined PCM that seam windows are encoded from. GatherMusic lists every music frame
 * as a copied source frame or a new window frame. PlanJoinedStream and HeaderFrame place fillers,
 * the silent reservoir frame and the header frame, with its table of contents and music CRC,
 * around them. WriteJoinedStream writes it all in order and copies runs of adjacent source frames
 * in one call. Each refusal comes before the first byte is written.
 */
#include "JoinStream.h"

#include <algorithm>
#include <array>
#include <optional>

#include "CrcJoin.h"
#include "CutFrames.h"
#include "EncoderTag.h"
#include "FileReader.h"
#include "Layer3SideInfo.h"
#include "Mp3Error.h"
#include "SafeOutput.h"
#include "SeamEncoder.h"
#include "SilentFrame.h"
#include "SourcePcm.h"
#include "StreamPlan.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

class TJoinWriter {
public:
    TJoinWriter(TFileReader& source, const TFrameList& frames, const TJoinPlan& plan)
        : FSource(source)
        , FFrames(frames)
        , FPlan(plan)
        , FSpf(frames.First.SamplesPerFrame)
        , FPcm(source, frames)
    {
    }

    // The source frame music frame m copies (outside the windows).
    std::int64_t SourceFrameOf(std::int64_t m) const { return m + FPlan.RangeOfFrame(m, FSpf).Shift; }

    TBytes ReadFrame(std::int64_t j)
    {
        const TFramePlace& place = FFrames.Frames.at(static_cast<std::size_t>(j));
        TBytes bytes(static_cast<std::size_t>(place.Length));
        // A short read means the file shrank since it was listed.
        if (FSource.ReadAt(place.Pos, bytes.data(), bytes.size()) < bytes.size())
            throw EMp3Error("The source file became shorter while it was being cut.");
        return bytes;
    }

    // The main-data bytes that source frame j reaches back into, zeros where the stream
    // has none; empty for a frame that needs none.
    TBytes ReservoirOf(std::int64_t j)
    {
        // Frame 0 and indices outside the list have no earlier frames to reach into.
        if (j <= 0 || j >= FFrames.Count())
            return {};
        const TBytes frame = ReadFrame(j);
        const TFrameHeader header = TFrameHeader::Decode(frame.data());
        const TLayer3SideInfo side = ReadSideInfo(header, frame.data(), frame.size());
        // The reach is capped by MaxMainDataBegin, and invalid side info counts as no reach.
        const int reach = side.Valid ? std::min(side.MainDataBegin, MaxMainDataBegin(header)) : 0;
        TBytes bytes(static_cast<std::size_t>(reach), 0);
        int missing = reach;
        // Fills from the back: with reach 300 and frame j-1 holding 200 main-data bytes, those
        // fill bytes[100,300) and j-2's tail fills the first 100.
        for (std::int64_t i = j - 1; i >= 0 && missing > 0; --i) {
            const TBytes before = ReadFrame(i);
            // A frame's main-data area is its bytes after MainDataOffset.
            const int area = static_cast<int>(before.size()) - MainDataOffset(TFrameHeader::Decode(before.data()));
            const int take = std::min(area, missing);
            if (take <= 0)
                continue;
            missing -= take;
            std::copy(before.end() - take, before.end(), bytes.begin() + missing);
        }
        return bytes;
    }

    // What the joined stream is to decode to over its raw samples [first, end).
    std::vector<std::int16_t> JoinedPcm(std::int64_t first, std::int64_t end)
    {
        const int channels = FPcm.Channels();
        std::vector<std::int16_t> pcm;
        pcm.reserve(static_cast<std::size_t>((end - first) * channels));
        const auto& ranges = FPlan.Ranges;
        for (std::size_t k = 0; k < ranges.size() && first < end; ++k) {
            // The first range reaches back and the last on past the join's ends.
            const std::int64_t stop = k + 1 < ranges.size() ? std::min(end, ranges[k].OutEnd()) : end;
            if (stop <= first)
                continue;
            // Shift whole frames map output raw samples to source ones: Shift 5 with spf 1152
            // decodes output sample 10000 from source sample 15760.
            const std::int64_t offset = ranges[k].Shift * FSpf;
            const std::vector<std::int16_t> part = FPcm.Decode(first + offset, stop + offset);
            pcm.insert(pcm.end(), part.begin(), part.end());
            first = stop;
        }
        return pcm;
    }

    TBytes Window(const TSeamWindow& w, const THeaderBytes& like)
    {
        TSeamWindowInput in;
        in.Like = like;
        in.Frames = w.Count();
        // The window keeps one bitrate only when the source is not variable.
        in.KeepBitrate = !FFrames.Vbr;
        for (std::int64_t m = w.First; m <= w.Last; ++m) {
            // The window's bitrate is the largest index among the source frames it replaces, with
            // indices clamped into the list.
            const std::int64_t j = std::clamp<std::int64_t>(SourceFrameOf(m), 0, FFrames.Count() - 1);
            in.Bitrate = std::max<int>(in.Bitrate, FFrames.Frames[static_cast<std::size_t>(j)].Bitrate);
        }
        if (w.Last + 1 < FPlan.MusicFrames)
            in.Reservoir = ReservoirOf(SourceFrameOf(w.Last + 1));
        in.Pcm = [&](std::int64_t first, std::int64_t end) {
            // The encoder asks for samples relative to the window's first frame.
            return JoinedPcm(w.First * FSpf + first, w.First * FSpf + end);
        };
        return EncodeSeamWindow(in);
    }

private:
    TFileReader& FSource;
    const TFrameList& FFrames;
    const TJoinPlan& FPlan;
    int FSpf;
    TSourcePcm FPcm;
};

// One music frame of the joined stream: copied from the source, or new bytes.
struct TMusicFrame {
    // Pos -1 marks a new frame found at At in Made. Otherwise the frame is copied from the source
    // at Pos.
    std::int64_t Pos = -1; // in the source; -1: At in the window bytes
    std::size_t At = 0;
    int Length = 0;
    std::uint8_t Bitrate = 0;
    std::uint16_t Crc = 0; // of a copied frame
};

// Calls take(first, bytes) for each run of frames that follow each other, in the source or
// among the new ones.
template <typename TTake>
void ForEachRun(const std::vector<TMusicFrame>& music, TTake take)
{
    for (std::size_t i = 0; i < music.size();) {
        const TMusicFrame& f = music[i];
        std::int64_t length = f.Length;
        std::size_t next = i + 1;
        // A run holds only frames of one kind, either all new or all copied.
        for (; next < music.size() && (f.Pos < 0) == (music[next].Pos < 0); ++next) {
            // Frames follow each other when each starts where the last ended: copied frames at
            // 1000 (417 bytes) and 1417 (418 bytes) form one run of 835.
            const bool follows = f.Pos < 0 ? music[next].At == f.At + static_cast<std::size_t>(length)
                                           : music[next].Pos == f.Pos + length;
            if (!follows)
                break;
            length += music[next].Length;
        }
        take(f, length);
        i = next;
    }
}

void WriteTimes(TSafeOutput& output, const TBytes& frame, std::int64_t times)
{
    for (std::int64_t i = 0; i < times; ++i)
        output.Write(frame.data(), frame.size());
}

// Every music frame of the joined stream in order, the windows' new ones in Made.
struct TMusic {
    TBytes Made;
    std::vector<TMusicFrame> Frames;
    std::vector<std::int64_t> Offsets; // of each frame in the music, and their sum last

    // Offsets always has one entry more than Frames, so back() exists even with no frames.
    std::int64_t Bytes() const { return Offsets.back(); }
};

// The music frames; none when a frame to copy lies outside the source.
std::optional<TMusic> GatherMusic(TJoinWriter& writer, const TFrameList& frames, const TJoinPlan& plan,
                                  const THeaderBytes& like)
{
    TMusic music;
    music.Frames.reserve(static_cast<std::size_t>(plan.MusicFrames));
    std::size_t window = 0;
    for (std::int64_t m = 0; m < plan.MusicFrames;) {
        // Windows are in order and apart, so only the next one needs checking.
        if (window < plan.Windows.size() && plan.Windows[window].First == m) {
            const TSeamWindow& w = plan.Windows[window++];
            const std::size_t at = music.Made.size();
            const TBytes bytes = writer.Window(w, like);
            music.Made.insert(music.Made.end(), bytes.begin(), bytes.end());
            for (std::size_t pos = at; pos < music.Made.size();) {
                const TFrameHeader h = TFrameHeader::Decode(music.Made.data() + pos);
                // The bitrate index is the high nibble of the header's third byte.
                music.Frames.push_back({-1, pos, h.FrameLength, static_cast<std::uint8_t>(music.Made[pos + 2] >> 4), 0});
                pos += static_cast<std::size_t>(h.FrameLength);
            }
            m = w.Last + 1;
            continue;
        }
        const std::int64_t j = writer.SourceFrameOf(m);
        // A shift that points outside the frame list makes the join impossible.
        if (j < 0 || j >= frames.Count())
            return std::nullopt;
        const TFramePlace& place = frames.Frames[static_cast<std::size_t>(j)];
        music.Frames.push_back({place.Pos, 0, place.Length, place.Bitrate, place.Crc});
        ++m;
    }
    // Offsets are running sums of the frame lengths, ending with the total.
    music.Offsets.assign(music.Frames.size() + 1, 0);
    for (std::size_t i = 0; i < music.Frames.size(); ++i)
        music.Offsets[i + 1] = music.Offsets[i] + music.Frames[i].Length;
    return music;
}

// The stream laid out as an exact cut lays its copied frames out.
TStreamPlan PlanJoinedStream(const TJoinPlan& plan, const THeaderBytes& like, int spf, const TMusic& music,
                             int reach, std::int64_t trailingBytes)
{
    TStreamPlanInput in;
    // The first range's shift is the source frame that music frame 0 copies.
    const std::int64_t firstSource = plan.Ranges.front().Shift;
    in.FirstHeader = like;
    in.SamplesPerFrame = spf;
    in.RawFirst = plan.Ranges.front().RawFirst;
    in.RawEnd = in.RawFirst + plan.Samples;
    in.Span.First = firstSource;
    // The source frame holding the first kept sample: RawFirst 5000 with spf 1152 gives frame 4.
    in.Span.Wanted = in.RawFirst / spf;
    in.Span.Last = firstSource + plan.MusicFrames - 1;
    in.Reach = reach;
    in.TrailingBytes = trailingBytes;
    in.CopiedBytes = music.Bytes();
    return PlanStream(in);
}

// The frames around the music: fillers before and after, the silent frame that carries the
// first copied frame's reservoir.
struct TPadding {
    TBytes Filler;
    TBytes Silent;
};

// The header frame, with the music CRC over the new stream's audio frames (the copied
// ones' own CRCs were taken while the source was walked).
TBytes HeaderFrame(const TStreamPlan& stream, const TMusic& music, const TPadding& padding, const TEncoderTag& tag)
{
    TCrcJoin crc;
    // The CRC covers fillers, the silent frame, music and tail fillers in the same order they are
    // written.
    for (std::int64_t i = 0; i < stream.LeadFill; ++i)
        crc.Add(padding.Filler.data(), padding.Filler.size());
    crc.Add(padding.Silent.data(), padding.Silent.size());
    bool vbr = false;
    for (const TMusicFrame& f : music.Frames) {
        // Whether the stream is variable is judged from the music frames against the first one.
        vbr = vbr || f.Bitrate != music.Frames.front().Bitrate;
        if (f.Pos < 0)
            crc.Add(music.Made.data() + f.At, static_cast<std::size_t>(f.Length));
        else
            crc.Append(f.Crc, f.Length);
    }
    for (std::int64_t i = 0; i < stream.TailFill; ++i)
        crc.Add(padding.Filler.data(), padding.Filler.size());

    TBytes tagFrame(static_cast<std::size_t>(stream.TagFrameBytes()));
    std::copy(stream.TagHeader.begin(), stream.TagHeader.end(), tagFrame.begin());
    const std::int64_t streamBytes = stream.TagFrameBytes() + stream.AudioOffset(stream.Frames(), 0, music.Bytes());
    std::array<std::int64_t, 100> tocOffsets{};
    for (std::size_t i = 0; i < tocOffsets.size(); ++i) {
        const std::int64_t k = stream.TocFrame(i);
        // TOC frame k is shifted past the lead frames and clamped to the music, and Offsets then
        // gives its byte position.
        const std::int64_t j
            = std::clamp<std::int64_t>(k - stream.LeadFrames(), 0, static_cast<std::int64_t>(music.Frames.size()));
        tocOffsets[i] = stream.AudioOffset(k, music.Offsets[static_cast<std::size_t>(j)], music.Bytes());
    }
    TTagFields fields;
    fields.Vbr = vbr;
    // Counts past 32 bits are held at UINT32_MAX.
    fields.Frames = static_cast<std::uint32_t>(std::min<std::int64_t>(stream.Frames(), UINT32_MAX));
    fields.Bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(streamBytes, UINT32_MAX));
    fields.Toc = TocOf(tocOffsets, stream.TagFrameBytes(), streamBytes);
    fields.Delay = stream.Delay;
    fields.Padding = stream.Padding;
    fields.MusicCrc = crc.Value();
    WriteEncoderTag(tagFrame, fields, tag);
    return tagFrame;
}

} // namespace

TJoinWritten WriteJoinedStream(TFileReader& source, const TFrameList& frames, const TGaplessTimeline& timeline,
                               const TJoinPlan& plan, const std::vector<std::uint8_t>& leading,
                               TSafeOutput& output, std::int64_t trailingBytes)
{
    TJoinWritten result;
    const int spf = frames.First.SamplesPerFrame;
    if (plan.Ranges.empty() || spf <= 0 || frames.Count() == 0)
        return result;
    TJoinWriter writer(source, frames, plan);
    const std::int64_t firstSource = plan.Ranges.front().Shift;
    THeaderBytes like{};
    {
        // The clamp to Count()-1 keeps a shift past the last frame from indexing outside the list.
        const TBytes first = writer.ReadFrame(std::min(firstSource, frames.Count() - 1));
        std::copy(first.begin(), first.begin() + 4, like.begin());
    }
    const std::optional<TMusic> music = GatherMusic(writer, frames, plan, like);
    if (!music)
        return result;
    TBytes reservoir;
    // Only a copied frame 0 needs its reservoir carried by the silent frame.
    if (!plan.Reencoded(0))
        reservoir = writer.ReservoirOf(firstSource);
    const TStreamPlan stream
        = PlanJoinedStream(plan, like, spf, *music, static_cast<int>(reservoir.size()), trailingBytes);
    if (!stream.Possible)
        return result;
    TPadding padding;
    padding.Filler = SilentFrame(stream.FillerHeader, nullptr, 0);
    // Without a silent frame, Silent stays empty and writing it writes nothing.
    if (stream.Silent)
        padding.Silent = SilentFrame(stream.SilentHeader, reservoir.data(), reservoir.size());
    const TBytes tagFrame = HeaderFrame(stream, *music, padding, timeline.Tag);

    output.Write(leading.data(), leading.size());
    output.Write(tagFrame.data(), tagFrame.size());
    WriteTimes(output, padding.Filler, stream.LeadFill);
    output.Write(padding.Silent.data(), padding.Silent.size());
    ForEachRun(music->Frames, [&](const TMusicFrame& f, std::int64_t length) {
        if (f.Pos < 0)
            output.Write(music->Made.data() + f.At, static_cast<std::size_t>(length));
        else if (!output.CopyFrom(source, f.Pos, length))
            throw EMp3Error("The source file became shorter while it was being cut.");
    });
    WriteTimes(output, padding.Filler, stream.TailFill);
    result.Done = true;
    // The total counts the leading tag, the header frame and all planned audio frames.
    result.Bytes = static_cast<std::int64_t>(leading.size() + tagFrame.size())
        + stream.AudioOffset(stream.Frames(), 0, music->Bytes());
    result.Samples = plan.Samples;
    return result;
}
