#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "FrameHeader.h"
#include "FrameWalk.h"
#include "StreamPlan.h"

class TFileReader;

// The source's audio frames in the walk's order, each checked to be of the first one's
// layer 3 format.
class TSourceFrames {
public:
    TSourceFrames(TFileReader& source, std::int64_t audioStart, std::int64_t audioEnd);

    // Reads the next audio frame into into (whole, or only its header). Null when the
    // stream ends or the frame is of another format.
    const std::uint8_t* Next(std::uint8_t* into, bool whole);
    std::int64_t Pos() const { return FPos; }   // of the frame Next read last
    int Length() const { return FLength; }
    const TFrameHeader& Format() const { return FFormat; }
    TFileReader& Source() { return FSource; }
    std::int64_t AudioEnd() const { return FAudioEnd; }

private:
    TFileReader& FSource;
    std::int64_t FAudioEnd;
    TFrameWalk FWalk;
    TFrameHeader FFormat;
    std::int64_t FPos = 0;
    int FLength = 0;
};

// The first frame copied and what it needs from the frames before it.
struct TCutStart {
    bool Found = false; // false: the stream ends or changes format before it
    TCopySpan Span;
    std::int64_t Pos = 0;
    int Length = 0;
    std::array<std::uint8_t, MaxFrameLength> Frame{}; // its bytes
    int Reach = 0;                        // reservoir bytes it reaches back into
    std::vector<std::uint8_t> Reservoir; // those bytes, zeros where the stream has none
};

// Walks to the first frame copied for the raw samples [rawFirst, rawEnd); the frames begin
// at audio frame firstIndex of the source (at least ExactCutLeadFrames before the first
// wanted one when above 0).
TCutStart CollectStart(TSourceFrames& frames, std::int64_t rawFirst, std::int64_t rawEnd,
                       std::int64_t firstIndex = 0);

// The bytes of count frames from pos on, counted only until they reach atMost.
std::int64_t FramesBytes(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                         std::int64_t count, std::int64_t atMost);

// The music CRC of the new stream's audio frames, in their order. The copied frames are
// read straight into a block that is folded in whole: long inputs fold fastest.
class TMusicCrc {
public:
    // Where the next copied frame (at most MaxFrameLength bytes) is to be read.
    std::uint8_t* Room();
    void Took(int n) { FUsed += static_cast<std::size_t>(n); }
    void Add(const std::uint8_t* bytes, std::size_t n);
    std::uint16_t Value();

private:
    void Fold();

    std::vector<std::uint8_t> FBlock = std::vector<std::uint8_t>(256 * 1024);
    std::size_t FUsed = 0;
    std::uint16_t FCrc = 0;
};

// A stretch of the source copied as it stands.
struct TRun {
    std::int64_t Pos = 0;
    std::int64_t Length = 0;
};

// The copied frames as the new stream holds them.
struct TCopiedFrames {
    bool Complete = false; // false: the stream ended or changed format before the last
    bool Vbr = false;      // their bitrates vary
    std::int64_t Bytes = 0;
    std::vector<TRun> Runs;
    // Where the frame each TOC entry points at starts among the copied ones, for the
    // entries that point at one.
    std::array<std::int64_t, 100> TocOffsets{};
};

// Walks the copied frames from start on, folding them into crc.
TCopiedFrames CollectCopied(TSourceFrames& frames, const TCutStart& start, const TStreamPlan& plan,
                            TMusicCrc& crc);
