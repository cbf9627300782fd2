#pragma once
// The header frame of an exact cut: from a CBR source every frame keeps the source's bitrate
// (the reservoir carried by as many silent frames as it needs, the TOC left out of a header
// frame too short for it), where libmpg123 allows: it decodes only from four frames before
// the one it plays first and plays as silence a frame that reaches back past what it decoded,
// so beside the copied preroll two carriers fit (three in MPEG 1). A reservoir that needs more
// rides in one silent frame of a higher bitrate, and such a cut reads as VBR (low bitrates at
// low rates: tests/exact/LowRateCutTest.cpp). Its encoder text is always
// HeaderFrameEncoderText (the readers that honour the delay are named there); the source's
// LAME fields that describe the encoding are carried over, or say "unknown".
#include <array>
#include <cstdint>

#include "FrameHeader.h"
#include "SilentFrame.h"

// The source's audio frames an exact cut copies, by index: frame j holds the raw samples
// [j × spf, (j + 1) × spf).
struct TCopySpan {
    std::int64_t Wanted = 0; // the frame that holds the first wanted sample
    std::int64_t First = 0;  // the first frame copied: Wanted less the decoder's preroll
    std::int64_t Last = 0;   // the frame that holds the last wanted sample

    std::int64_t Count() const { return Last - First + 1; }
};

// The frames to copy for the raw samples [rawFirst, rawEnd) of a stream in format's format.
TCopySpan SpanOfCut(const TFrameHeader& format, std::int64_t rawFirst, std::int64_t rawEnd);

// What the plan needs to know of the source: nothing it must read itself.
struct TStreamPlanInput {
    THeaderBytes FirstHeader{}; // the header of the first frame copied
    int SamplesPerFrame = 0;
    std::int64_t RawFirst = 0; // the wanted raw samples [RawFirst, RawEnd)
    std::int64_t RawEnd = 0;
    TCopySpan Span;
    int Reach = 0;                 // reservoir bytes the first copied frame reaches back into
    bool Cbr = false;              // every frame of the source has one bitrate
    std::int64_t TrailingBytes = 0; // what follows the audio (an ID3v1 tag, say)
    // The copied frames' bytes; only compared with MinStreamBytes, so counting may stop there.
    std::int64_t CopiedBytes = 0;
};

// How the new stream is laid out: its header frame, the frames of silence before and after
// the copied ones, and what its LAME extension says. From a CBR source every frame has the
// source's bitrate where one can: the reservoir is carried by as many frames as it needs
// when libmpg123 decodes them all (else by one frame of a higher bitrate), and the header
// frame leaves its TOC out before it takes a higher bitrate.
struct TStreamPlan {
    bool Possible = false; // false: no stream of this format can hold the cut exactly
    TCopySpan Span;
    THeaderBytes TagHeader{};
    bool HasToc = true;
    // Silent frames of SilentHeader that open the audio, the last ones carrying the
    // reservoir bytes the first copied frame reaches back into (see CarrierFrames).
    // Silent: there is one at least; from a source not known to be CBR, there is at most
    // one, which SilentFrame writes whole.
    bool Silent = false;
    int Carriers = 0;
    THeaderBytes SilentHeader{};
    THeaderBytes FillerHeader{};
    std::int64_t LeadFill = 0; // silent frames before the audio, hidden by the delay
    std::int64_t TailFill = 0; // after it, hidden by the padding
    int Delay = 0;
    int Padding = 0;

    std::int64_t LeadFrames() const { return LeadFill + Carriers; }
    std::int64_t Frames() const { return LeadFrames() + Span.Count() + TailFill; }
    int TagFrameBytes() const;
    int CarrierBytes() const;
    int FillerBytes() const;
    // Where the audio frame k of the new stream starts, counted from the first audio frame;
    // copiedOffset is where the copied frame k - LeadFrames() starts among the copied ones,
    // copiedBytes all of theirs.
    std::int64_t AudioOffset(std::int64_t k, std::int64_t copiedOffset, std::int64_t copiedBytes) const;
    // The audio frame of the new stream that entry i of the TOC points at.
    std::int64_t TocFrame(std::size_t i) const { return static_cast<std::int64_t>(i) * Frames() / 100; }
};

// ffmpeg takes a stream that runs on more than a sixteenth past the header frame's byte
// count for two files joined: the bytes a stream followed by trailingBytes must reach.
inline std::int64_t MinStreamBytes(std::int64_t trailingBytes) { return trailingBytes > 0 ? 16 * trailingBytes : 0; }

// Lays the new stream out. Pure: reads and writes nothing.
TStreamPlan PlanStream(const TStreamPlanInput& input);

// The TOC: entry i is where plan.TocFrame(i) starts (offsets[i], counted from the first
// audio frame) in 256ths of the stream's bytes.
std::array<std::uint8_t, 100> TocOf(const std::array<std::int64_t, 100>& offsets, int tagFrameBytes,
                                    std::int64_t streamBytes);
