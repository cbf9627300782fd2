#pragma once
#include <cstdint>
#include <string>

#include "ID3v1Tag.h"

// Everything known about the analysed file. While Valid is false only FileName and
// FileSize mean anything. The stream fields describe the first audio frame only.
struct TMp3DataInfo {
    std::string FileName;
    std::int64_t FileSize = 0;
    bool Valid = false;
    std::int32_t Bitrate = 0;       // kbit/s
    std::int32_t SampleRate = 0;    // Hz
    std::int32_t FrameLength = 0;   // bytes, padding included
    double MpegVersion = 0.0;       // 1.0, 2.0 or 2.5
    std::int32_t Layer = 0;         // 1, 2 or 3
    std::int32_t Padding = 0;       // 0 or 1
    bool Mono = false;
    bool XingHeader = false;        // the first frame is a Xing/Info/VBRI frame
    std::int32_t ID3v1Size = 0;     // 128 or 0
    std::int32_t ID3v2Size = 0;     // leading ID3v2 tag with its header (and footer), or 0
    std::int32_t APESize = 0;       // 32 when an APE footer was found, or 0
    std::int32_t ZeroPadding = 0;   // zero bytes between the ID3v2 tag and the first frame
    std::int64_t Duration = 0;      // ms, as the media player reports it
    TID3v1Tag Tag{};                // meaningful only while ID3v1Size is 128
};
