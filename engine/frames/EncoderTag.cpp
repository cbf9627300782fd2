/*
 * Reads and writes the "Xing"/"Info" header frame of a layer 3 stream together with its LAME
 * extension. ReadEncoderTag finds the marker through XingMarkerOffset and walks the flagged fields
 * in their fixed order, stopping at the first one that is not whole. WriteEncoderTag builds a
 * fresh tag in a frame whose header is already set, copying a few encoding bytes from a source tag
 * that was read before. It finishes with the extension's CRC over every byte in front of that CRC.
 */
#include "EncoderTag.h"

#include <algorithm>
#include <cstring>

#include "Crc16.h"

namespace {

constexpr int XingFieldsBytes = 4 + 4 + 4 + 4 + 100 + 4; // marker, flags, frames, bytes, TOC, quality
constexpr int LameBytes = 36;
constexpr int LameTagCrcAt = 34;
constexpr int TocBytes = 100;
// Bytes of the source's LAME extension that describe the encoding, carried into a cut's.
constexpr int LameMethodAt = 9;     // tag revision (high 4 bits), VBR method
constexpr int LameLowpassAt = 10;
constexpr int LameFlagsAt = 19;     // encoding flags, ATH type; then the bitrate
constexpr int LameMiscAt = 24;      // noise shaping, stereo mode, unwise, source rate;
                                    // then mp3 gain, surround and preset
constexpr std::uint8_t StereoModeUnknown = 7 << 2;

std::uint32_t Be32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutBe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

void PutBe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}

} // namespace

TEncoderTag ReadEncoderTag(const TFrameHeader& header, const std::uint8_t* frame,
                           std::size_t avail)
{
    TEncoderTag tag;
    if (!header.Valid || header.Layer != 3)
        return tag;
    // Clamping avail to the frame length keeps every field read inside this frame, even when the
    // caller holds bytes of the next one.
    if (avail > static_cast<std::size_t>(header.FrameLength))
        avail = static_cast<std::size_t>(header.FrameLength);
    std::size_t at = XingMarkerOffset(header, frame, avail);
    // Without room for the marker and the flags word, the frame counts as no tag at all: Present
    // stays false.
    if (at == 0 || at + 8 > avail)
        return tag;
    tag.Present = true;
    tag.Vbr = std::memcmp(frame + at, "Xing", 4) == 0;
    const std::uint32_t flags = Be32(frame + at + 4);
    at += 8;
    // Each announced field counts only when it is there whole.
    auto field = [&](std::size_t n) { return at + n <= avail; };
    // A flag that is not set leaves nothing to read and returns true. A set field that is cut
    // short returns false, which ends parsing with what was read so far.
    auto number = [&](std::uint32_t flag, bool& has, std::uint32_t& value) {
        if (!(flags & flag))
            return true;
        if (!field(4))
            return false;
        has = true;
        value = Be32(frame + at);
        at += 4;
        return true;
    };
    // Flags 1, 2, 4 and 8 announce frames, bytes, TOC and quality, which follow in that order; the
    // TOC is stepped over, not kept.
    if (!number(1, tag.HasFrames, tag.Frames) || !number(2, tag.HasBytes, tag.Bytes))
        return tag;
    if (flags & 4) {
        if (!field(100))
            return tag;
        at += 100;
    }
    if (!number(8, tag.HasQuality, tag.Quality))
        return tag;
    // libmpg123 reads the delay and padding once 24 bytes of the extension are there.
    if (!field(24) || frame[at] == 0)
        return tag;
    tag.HasLame = true;
    std::memcpy(tag.Lame.data(), frame + at, std::min<std::size_t>(LameBytes, avail - at));
    // Delay and padding are 12 bits each in extension bytes 21 to 23. Example: 0x24 0x05 0x70 give
    // delay 0x240 = 576 and padding 0x570 = 1392.
    tag.Delay = (frame[at + 21] << 4) | (frame[at + 22] >> 4);
    tag.Padding = ((frame[at + 22] & 0x0F) << 8) | frame[at + 23];
    return tag;
}

int TagOffset(const TFrameHeader& header)
{
    // This is the same position XingMarkerOffset checks; for MPEG 1 stereo it is 4 + 32 = 36.
    return 4 + SideInfoSize(header);
}

int TagFrameMinLength(const TFrameHeader& header, bool withToc)
{
    // Example for MPEG 1 stereo: 36 + 120 + 36 = 192 bytes with the TOC, 92 without it.
    return TagOffset(header) + XingFieldsBytes - (withToc ? 0 : TocBytes) + LameBytes;
}

void WriteEncoderTag(std::vector<std::uint8_t>& frame, const TTagFields& fields,
                     const TEncoderTag& source)
{
    const TFrameHeader header = TFrameHeader::Decode(frame.data());
    const std::size_t at = static_cast<std::size_t>(TagOffset(header));
    // Zeroing from byte 4 on keeps the header and clears any CRC, the side information and old
    // content. Every tag byte not written below stays zero, and the zeros in front of the marker
    // meet XingMarkerOffset's rule.
    std::fill(frame.begin() + 4, frame.end(), std::uint8_t{0});
    std::uint8_t* p = frame.data() + at;
    std::memcpy(p, fields.Vbr ? "Xing" : "Info", 4);
    // Frames and bytes are always announced; TOC and quality are announced only when written
    // below, so the flags match the layout a reader walks.
    PutBe32(p + 4, 1 | 2 | (fields.HasToc ? 4u : 0u) | (source.HasQuality ? 8u : 0u));
    PutBe32(p + 8, fields.Frames);
    PutBe32(p + 12, fields.Bytes);
    std::uint8_t* next = p + 16;
    if (fields.HasToc) {
        std::memcpy(next, fields.Toc.data(), fields.Toc.size());
        next += TocBytes;
    }
    if (source.HasQuality) {
        PutBe32(next, source.Quality);
        next += 4;
    }

    std::uint8_t* lame = next;
    // The extension opens with the fixed encoder text; the bytes copied below land only after it.
    std::memcpy(lame, HeaderFrameEncoderText, sizeof HeaderFrameEncoderText);
    if (source.HasLame) {
        // Keeping the low nibble keeps the VBR method and sets the revision nibble to 0.
        lame[LameMethodAt] = source.Lame[LameMethodAt] & 0x0F; // tag revision 0
        lame[LameLowpassAt] = source.Lame[LameLowpassAt];
        std::memcpy(lame + LameFlagsAt, source.Lame.data() + LameFlagsAt, 2);
        std::memcpy(lame + LameMiscAt, source.Lame.data() + LameMiscAt, 4);
    } else {
        // Without a source extension, every other encoding byte stays zero from the fill.
        lame[LameMiscAt] = StereoModeUnknown;
    }
    // Packed the way ReadEncoderTag unpacks them: delay 576 and padding 1392 give bytes 0x24 0x05
    // 0x70.
    lame[21] = static_cast<std::uint8_t>(fields.Delay >> 4);
    lame[22] = static_cast<std::uint8_t>(((fields.Delay & 0x0F) << 4) | (fields.Padding >> 8));
    lame[23] = static_cast<std::uint8_t>(fields.Padding);
    PutBe32(lame + 28, fields.Bytes);
    PutBe16(lame + 32, fields.MusicCrc);
    // The CRC is written last because it covers every byte of the frame before it, the header
    // included; changing any of them afterwards would need it computed again.
    const std::size_t crcAt = static_cast<std::size_t>(lame - frame.data()) + LameTagCrcAt;
    PutBe16(frame.data() + crcAt, Crc16(frame.data(), crcAt));
}
