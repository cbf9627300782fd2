#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Milliseconds.h"

// Frame times are counted in ticks of 1/14112000 s: every MPEG sample rate divides this,
// so any run of frames adds up exactly, whatever rates it mixes.
constexpr std::int64_t TicksPerSecond = 14112000;
constexpr std::int64_t TicksPerMs = TicksPerSecond / 1000;

// Whole milliseconds in a tick count, rounded down.
constexpr TMilliseconds TicksToMs(std::int64_t ticks) { return ticks / TicksPerMs; }
// The same rounded up: the length a file's analysis gives a run of frames.
constexpr TMilliseconds TicksToMsRoundedUp(std::int64_t ticks) { return (ticks + TicksPerMs - 1) / TicksPerMs; }
// The tick count of a time, held below what 64 bits can take.
std::int64_t ClampedMsToTicks(TMilliseconds ms);

// The four bytes of a frame header.
using THeaderBytes = std::array<std::uint8_t, 4>;

// One bit field of a frame header: Mask after the header byte Byte is shifted right by Shift.
struct THeaderField {
    int Byte = 0;
    int Shift = 0;
    int Mask = 0;

    constexpr int Of(const std::uint8_t* header) const { return (header[Byte] >> Shift) & Mask; }
    constexpr void Set(std::uint8_t* header, int value) const
    {
        header[Byte] = static_cast<std::uint8_t>((header[Byte] & ~(Mask << Shift)) | ((value & Mask) << Shift));
    }
};

// The header's bit fields, named once; every reader and builder of headers goes through them.
//   AAAAAAAA AAABBCCD EEEEFFGH IIJJKLMM
//   A sync (all ones), B version, C layer, D no CRC, E bitrate index, F sample rate index,
//   G padding, H private, I channel mode, J mode extension, K copyright, L original, M emphasis
namespace HeaderField {
inline constexpr THeaderField SyncEnd{1, 5, 7};        // the sync's last three bits; byte 0 is all sync
inline constexpr THeaderField Version{1, 3, 3};        // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5, 1 reserved
inline constexpr THeaderField Layer{1, 1, 3};          // 4 - layer; 0 reserved
inline constexpr THeaderField NoCrc{1, 0, 1};          // the protection bit: 1 when no CRC follows
inline constexpr THeaderField BitrateIndex{2, 4, 15};  // 1..14; 0 free format, 15 invalid
inline constexpr THeaderField RateIndex{2, 2, 3};      // 3 reserved
inline constexpr THeaderField Padding{2, 1, 1};
inline constexpr THeaderField Private{2, 0, 1};
inline constexpr THeaderField ChannelMode{3, 6, 3};    // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
inline constexpr THeaderField ModeExtension{3, 4, 3};  // joint stereo's coding
inline constexpr THeaderField Copyright{3, 3, 1};
inline constexpr THeaderField Original{3, 2, 1};
inline constexpr THeaderField Emphasis{3, 0, 3};
} // namespace HeaderField

constexpr std::uint8_t SyncByte = 0xFF;
constexpr int MonoChannelMode = 3;
constexpr int LowestBitrateIndex = 1;
constexpr int HighestBitrateIndex = 14;

// Whether bytes starts with the eleven sync bits of a frame header.
constexpr bool HasSync(const std::uint8_t* bytes)
{
    return bytes[0] == SyncByte && HeaderField::SyncEnd.Of(bytes) == HeaderField::SyncEnd.Mask;
}

// The header of a frame in like's format (version, layer, sample rate, channel mode,
// copyright, original, emphasis) with bitrate index bitrateIndex: without CRC, padding and
// private bit. Its channel mode and mode extension are those of the header channels where
// one is given (a frame whose stereo coding the new one carries), else like's channel mode
// and no mode extension. The one builder of headers with another bitrate.
THeaderBytes HeaderLike(const std::uint8_t* like, int bitrateIndex, const std::uint8_t* channels = nullptr);

// One decoded MPEG audio frame header (four bytes). Valid is false when the bytes do not
// start with the eleven sync bits or hold a value without a table entry (reserved version or layer, free
// format or bad bitrate index, reserved sample rate): such a position holds no frame.
struct TFrameHeader {
    bool Valid = false;
    int VersionCode = 0;      // 0 = MPEG 2.5, 2 = MPEG 2, 3 = MPEG 1
    double MpegVersion = 0.0; // 1.0, 2.0 or 2.5
    int Layer = 0;            // 1, 2 or 3
    bool Protected = false;   // a 16-bit CRC follows the header
    int Bitrate = 0;          // kbit/s
    int SampleRate = 0;       // Hz
    int Padding = 0;
    bool Mono = false;
    int SamplesPerFrame = 0; // 384 (layer 1), 1152, or 576 (layer 3 of MPEG 2 and 2.5)
    int FrameLength = 0; // bytes, padding included

    static TFrameHeader Decode(const std::uint8_t* b);

    // Playing time of the frame in milliseconds, not rounded.
    double DurationMs() const { return SamplesPerFrame * 1000.0 / SampleRate; }
    // Playing time of the frame, exactly.
    std::int64_t DurationTicks() const { return SamplesPerFrame * (TicksPerSecond / SampleRate); }

    // Two headers of one stream share version, layer and sample rate.
    bool AgreesWith(const TFrameHeader& other) const
    {
        return Valid && other.Valid && VersionCode == other.VersionCode && Layer == other.Layer
            && SampleRate == other.SampleRate;
    }
};

// Longest frame any valid header describes (layer 2, 160 kbit/s at 8000 Hz, padded).
constexpr int MaxFrameLength = 2881;

// Bytes of layer 3 side information after the header (and its CRC, when one follows):
// MPEG 1 32 (stereo) / 17 (mono), MPEG 2 and 2.5 17 / 9.
int SideInfoSize(const TFrameHeader& header);

// How many bytes of a frame IsInfoFrame needs to see.
constexpr int InfoProbeBytes = 40;

// Where "Xing"/"Info" stands in a frame that libmpg123 takes for its header frame, counted
// from the header's first byte, or 0 when it would decode the frame as audio. Its rule: a
// layer 3 frame with the marker and its flags word right after the side information
// (placed as if no CRC followed the header) and nothing but zeros before the marker from
// the header's sixth byte on (the two bytes after the header may hold a CRC).
std::size_t XingMarkerOffset(const TFrameHeader& header, const std::uint8_t* frame, std::size_t avail);

// True when the frame is an encoder's header frame, which holds no audio: a "Xing"/"Info"
// frame by libmpg123's rule (XingMarkerOffset), or a Fraunhofer "VBRI" frame (marker 32
// bytes after the header), which libmpg123 does not know but its encoders mean as a header
// and other readers skip. frame points at the header; avail is how many of its bytes are
// at hand.
bool IsInfoFrame(const TFrameHeader& header, const std::uint8_t* frame, std::size_t avail);
