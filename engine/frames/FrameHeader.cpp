/*
 * Decodes the four header bytes of an MPEG audio frame, through the HeaderField table, into layer,
 * bitrate, sample rate and frame length. It also builds header bytes with another bitrate and
 * recognises encoder header frames by where libmpg123 expects their marker. Milliseconds are
 * turned into ticks here with clamping.
 */
#include "FrameHeader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Bitrates in kbit/s for bitrate index 1..14 (index 0 is free format, 15 is invalid).
constexpr int Mpeg1Bitrates[3][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // layer 1
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // layer 2
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // layer 3
};
// Serves MPEG 2 and 2.5 alike; Decode picks row 0 for layer 1 and row 1 otherwise, at bitrateIndex
// - 1.
constexpr int Mpeg2Bitrates[2][14] = {
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}, // layer 1
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},      // layers 2 and 3
};

// Rows by version as Decode picks them, columns by the sample rate index 0 to 2.
constexpr int SampleRates[3][3] = {
    {44100, 48000, 32000}, // MPEG 1
    {22050, 24000, 16000}, // MPEG 2
    {11025, 12000, 8000},  // MPEG 2.5
};

bool MarkerAt(const std::uint8_t* frame, std::size_t avail, std::size_t offset, const char* marker)
{
    return offset + 4 <= avail && std::memcmp(frame + offset, marker, 4) == 0;
}

} // namespace

TFrameHeader TFrameHeader::Decode(const std::uint8_t* b)
{
    TFrameHeader h;
    if (!HasSync(b))
        return h;
    const int versionCode = HeaderField::Version.Of(b);
    const int layerCode = HeaderField::Layer.Of(b);
    const int bitrateIndex = HeaderField::BitrateIndex.Of(b);
    const int rateIndex = HeaderField::RateIndex.Of(b);
    // Any of these leaves h with Valid false and every field zero, so callers need check only
    // Valid.
    if (versionCode == 1 || layerCode == 0 || bitrateIndex < LowestBitrateIndex
        || bitrateIndex > HighestBitrateIndex || rateIndex == 3)
        return h;

    h.VersionCode = versionCode;
    h.MpegVersion = versionCode == 3 ? 1.0 : versionCode == 2 ? 2.0 : 2.5;
    h.Layer = 4 - layerCode;
    h.Protected = HeaderField::NoCrc.Of(b) == 0;
    const bool mpeg1 = versionCode == 3;
    h.Bitrate = mpeg1 ? Mpeg1Bitrates[h.Layer - 1][bitrateIndex - 1]
                      : Mpeg2Bitrates[h.Layer == 1 ? 0 : 1][bitrateIndex - 1];
    h.SampleRate = SampleRates[mpeg1 ? 0 : versionCode == 2 ? 1 : 2][rateIndex];
    h.Padding = HeaderField::Padding.Of(b);
    h.Mono = HeaderField::ChannelMode.Of(b) == MonoChannelMode;
    // Example for the length below: MPEG 1 layer 3 at 128 kbit/s and 44100 Hz gives 1152 / 8 * 128
    // * 1000 / 44100 = 417 after integer division, and 418 with padding.
    h.SamplesPerFrame = h.Layer == 1 ? 384 : (h.Layer == 3 && !mpeg1) ? 576 : 1152;

    // Layer 1 counts in four-byte slots; the others in bytes.
    if (h.Layer == 1)
        h.FrameLength = (12 * h.Bitrate * 1000 / h.SampleRate + h.Padding) * 4;
    else
        h.FrameLength = h.SamplesPerFrame / 8 * h.Bitrate * 1000 / h.SampleRate + h.Padding;
    h.Valid = true;
    return h;
}

THeaderBytes HeaderLike(const std::uint8_t* like, int bitrateIndex, const std::uint8_t* channels)
{
    THeaderBytes h = {like[0], like[1], like[2], like[3]};
    // A NoCrc of 1 says no CRC follows, so the built frame carries none; the padding and the
    // private bit are cleared as well.
    HeaderField::NoCrc.Set(h.data(), 1);
    HeaderField::BitrateIndex.Set(h.data(), bitrateIndex);
    HeaderField::Padding.Set(h.data(), 0);
    HeaderField::Private.Set(h.data(), 0);
    HeaderField::ChannelMode.Set(h.data(), HeaderField::ChannelMode.Of(channels ? channels : like));
    HeaderField::ModeExtension.Set(h.data(), channels ? HeaderField::ModeExtension.Of(channels) : 0);
    return h;
}

int SideInfoSize(const TFrameHeader& header)
{
    // VersionCode 3 is MPEG 1; MPEG 2 and 2.5 share the smaller sizes.
    if (header.VersionCode == 3)
        return header.Mono ? 17 : 32;
    return header.Mono ? 9 : 17;
}

std::size_t XingMarkerOffset(const TFrameHeader& header, const std::uint8_t* frame, std::size_t avail)
{
    if (!header.Valid || header.Layer != 3)
        return 0;
    const std::size_t at = 4 + static_cast<std::size_t>(SideInfoSize(header));
    // Both the marker and its flags word must fit inside the frame, and the marker inside the
    // bytes at hand. For MPEG 1 stereo at is 36.
    if (at + 8 > static_cast<std::size_t>(header.FrameLength) || at + 4 > avail)
        return 0;
    // Starting at byte 6 lets bytes 4 and 5 hold a CRC; every other byte before the marker must be
    // zero.
    for (std::size_t i = 6; i < at; ++i)
        if (frame[i] != 0)
            return 0;
    return MarkerAt(frame, avail, at, "Xing") || MarkerAt(frame, avail, at, "Info") ? at : 0;
}

bool IsInfoFrame(const TFrameHeader& header, const std::uint8_t* frame, std::size_t avail)
{
    if (!header.Valid)
        return false;
    // VBRI is looked for at a fixed 36 bytes, whatever the side information size; InfoProbeBytes
    // of 40 just covers that marker.
    return MarkerAt(frame, avail, 36, "VBRI") || XingMarkerOffset(header, frame, avail) != 0;
}

std::int64_t ClampedMsToTicks(TMilliseconds ms)
{
    // The limit keeps ms * TicksPerMs (14112) within TMilliseconds' range; times beyond ±limit are
    // clamped to it before multiplying.
    constexpr TMilliseconds limit = std::numeric_limits<TMilliseconds>::max() / TicksPerMs;
    return std::clamp(ms, -limit, limit) * TicksPerMs;
}
