#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameHeader.h"

// What an encoder's header frame at the start of a layer 3 stream says: the "Xing"/"Info"
// fields and the LAME extension that follows them, read the way libmpg123 reads them.
struct TEncoderTag {
    bool Present = false;   // a "Xing"/"Info" frame
    bool Vbr = false;       // "Xing" rather than "Info"
    bool HasFrames = false; // audio frames after this one
    std::uint32_t Frames = 0;
    bool HasBytes = false;  // bytes from this frame's first byte to the end of the audio
    std::uint32_t Bytes = 0;
    bool HasQuality = false;
    std::uint32_t Quality = 0;
    // A LAME extension with a non-empty encoder text: its delay and padding (samples)
    // are not part of what a gapless player plays.
    bool HasLame = false;
    std::array<std::uint8_t, 36> Lame{}; // the extension as it stands, when HasLame
    int Delay = 0;
    int Padding = 0;

    // libmpg123 trims gapless only when the frame count is known.
    bool Gapless() const { return Present && HasFrames && Frames > 0; }
};

TEncoderTag ReadEncoderTag(const TFrameHeader& header, const std::uint8_t* frame,
                           std::size_t avail);

// Bytes from the header's first byte to "Xing"/"Info" in a frame this engine writes.
int TagOffset(const TFrameHeader& header);
// The shortest frame that holds a whole tag with the LAME extension, with or without the
// 100-byte TOC.
int TagFrameMinLength(const TFrameHeader& header, bool withToc = true);

// The encoder text of every header frame this engine writes. The frame describes the cut's
// own header, not whoever encoded the audio, and the text is the one name every gapless
// reader honours: libmpg123 takes the delay and padding after any text, ffmpeg after
// "LAME", "Lavf" or "Lavc", but GStreamer and mutagen only after "LAME" (mutagen also
// parses a version number after it). The layout is LAME 3.100's.
inline constexpr char HeaderFrameEncoderText[9] = {'L', 'A', 'M', 'E', '3', '.', '1', '0', '0'};

// Everything the header frame of a new file records about the audio after it.
struct TTagFields {
    bool Vbr = false;
    std::uint32_t Frames = 0; // audio frames after the header frame
    std::uint32_t Bytes = 0;  // header frame and audio frames
    bool HasToc = true; // false when the header frame is too short for it
    std::array<std::uint8_t, 100> Toc{};
    int Delay = 0;   // 0..4095
    int Padding = 0; // 0..4095
    std::uint16_t MusicCrc = 0;
};

// Fills frame (a whole frame of the stream's format, header bytes set, at least
// TagFrameMinLength long) with a "Xing"/"Info" tag and a LAME extension under
// HeaderFrameEncoderText. The fields of the source's LAME extension that describe the
// encoding (VBR method, lowpass, encoding flags and ATH type, bitrate, noise shaping,
// stereo mode and source rate, mp3 gain, preset) and its quality field are carried over;
// without a source extension they say "unknown" (method, lowpass, bitrate and preset 0,
// stereo mode 7) and the quality field is left out. Its ReplayGain values, which describe
// the whole source, are not kept.
void WriteEncoderTag(std::vector<std::uint8_t>& frame, const TTagFields& fields,
                     const TEncoderTag& source);
