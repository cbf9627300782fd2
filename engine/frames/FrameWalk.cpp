#include "FrameWalk.h"

#include <algorithm>

#include "FileReader.h"
#include "ID3v2Header.h"
#include "SafeOutput.h"

namespace {

TFrameHeader HeaderAt(TFileReader& source, std::int64_t pos, std::int64_t audioEnd)
{
    std::uint8_t b[4];
    if (audioEnd - pos < 4 || source.ReadAt(pos, b, 4) < 4)
        return {};
    return TFrameHeader::Decode(b);
}

// True when `headers` agreeing headers stand in a row from pos, each where the frame before
// it ends, or when a complete run of at least `framesEndingAudio` frames ends the audio.
bool StartsChain(TFileReader& source, std::int64_t pos, std::int64_t audioEnd, int headers,
                 int framesEndingAudio, TFrameHeader* header)
{
    const TFrameHeader first = HeaderAt(source, pos, audioEnd);
    if (header)
        *header = first;
    if (!first.Valid)
        return false;
    TFrameHeader current = first;
    for (int count = 1;; ++count) {
        const std::int64_t frameEnd = pos + current.FrameLength;
        if (frameEnd > audioEnd)
            return false;
        if (EndsAudio(frameEnd, audioEnd))
            return count >= framesEndingAudio;
        current = HeaderAt(source, frameEnd, audioEnd);
        if (!first.AgreesWith(current))
            return false;
        if (count + 1 == headers)
            return true;
        pos = frameEnd;
    }
}

// Where an ID3v2 tag at pos ends, when one stands there that the walk may step over whole:
// a well-formed header whose tag ends where a frame starts (padding between allowed) or
// where the audio ends; else 0. A stray "ID3" in the audio is junk like any other, or a
// false size would hide the audio after it.
std::int64_t TagInAudioEnd(TFileReader& source, std::int64_t pos, const std::uint8_t* head,
                           std::size_t got, std::int64_t audioEnd)
{
    const auto tag = TID3v2Header::Decode(head, got);
    if (!tag || !tag->WellFormed)
        return 0;
    const std::int64_t tagEnd = pos + tag->TagSize();
    if (tagEnd > audioEnd)
        return 0;
    const std::int64_t next = std::min(audioEnd, tagEnd + source.CountZeros(tagEnd));
    if (EndsAudio(next, audioEnd) || IsConfirmedFrame(source, next, audioEnd))
        return next;
    return 0;
}

// The first position from pos on and below limit that holds 0xFF or other, where a run of
// 0xFF bytes counts only from its last two: a header whose third byte is 0xFF has no valid
// bitrate, so runs are stepped over a block at a time rather than a byte at a time.
std::int64_t FindSyncOr(TFileReader& source, std::int64_t pos, std::int64_t limit, std::uint8_t other)
{
    const std::int64_t hit = source.FindEither(pos, limit, SyncByte, other);
    const std::int64_t run = hit < limit ? source.CountRun(hit, SyncByte) : 0;
    return run > 2 ? std::min(limit, hit + run - 2) : hit;
}

} // namespace

std::int64_t NextCandidate(TFileReader& source, std::int64_t pos, std::int64_t audioEnd)
{
    return FindSyncOr(source, pos, std::max(pos, audioEnd - 4), 'I');
}

bool IsConfirmedFrame(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                      TFrameHeader* header)
{
    return StartsChain(source, pos, audioEnd, 2, 1, header);
}

TFrameWalk::TFrameWalk(TFileReader& source, std::int64_t start, std::int64_t audioEnd)
    : FSource(source)
    , FPos(start)
    , FAudioEnd(audioEnd)
{
}

TFrameStep TFrameWalk::Step(TSafeOutput* output)
{
    std::uint8_t head[TID3v2Header::Size];
    std::size_t got = FSource.ReadAt(FPos, head, sizeof head);
    if (got < 4) { // the source is shorter than when it was analysed
        FPos = FAudioEnd;
        return {};
    }

    if (const std::int64_t tagEnd = TagInAudioEnd(FSource, FPos, head, got, FAudioEnd)) {
        FPos = tagEnd;
        FInStep = false;
        return {};
    }

    TFrameHeader header = TFrameHeader::Decode(head);
    const bool inStep = FInStep && header.AgreesWith(FPrevious);
    if (!header.Valid || (!inStep && !IsConfirmedFrame(FSource, FPos, FAudioEnd))) {
        // Not a frame: on to the next byte that may start one or an ID3v2 tag.
        FPos = NextCandidate(FSource, FPos + 1, FAudioEnd);
        FInStep = false;
        return {};
    }

    const std::int64_t frameEnd = FPos + header.FrameLength;
    std::uint8_t* frame = FFrame.data();
    if (frameEnd > FAudioEnd
        || FSource.ReadAt(FPos, frame, static_cast<std::size_t>(header.FrameLength))
            < static_cast<std::size_t>(header.FrameLength)) {
        FPos = FAudioEnd; // an incomplete last frame holds no playable audio
        return {};
    }

    FPos = frameEnd;
    FInStep = true;
    FPrevious = header;
    if (IsInfoFrame(header, frame, static_cast<std::size_t>(header.FrameLength)))
        return {0, 0, true, {}};
    if (output)
        output->Write(frame, static_cast<std::size_t>(header.FrameLength));
    return {header.FrameLength, header.DurationTicks(), false, header};
}

std::int64_t SkipToTime(TFrameWalk& walk, TMilliseconds ms, std::int64_t skipped)
{
    const std::int64_t target = ClampedMsToTicks(ms);
    while (!walk.AtEnd() && target > skipped)
        skipped += walk.SkipFrame().Ticks;
    return skipped;
}

bool StartsFrameChain(TFileReader& source, std::int64_t pos, std::int64_t audioEnd,
                      TFrameHeader* header)
{
    return StartsChain(source, pos, audioEnd, ChainToConfirm, 2, header);
}

std::optional<std::int64_t> FindFrameChain(TFileReader& source, std::int64_t from,
                                           std::int64_t audioEnd, TFrameHeader* header)
{
    for (std::int64_t pos = from; pos < audioEnd - 4;
         pos = FindSyncOr(source, pos + 1, audioEnd - 4, SyncByte)) {
        if (StartsFrameChain(source, pos, audioEnd, header))
            return pos;
    }
    return std::nullopt;
}
