#pragma once
#include <cstdint>
#include <string>

#include "FileIdentity.h"
#include "FrameIndex.h"
#include "GaplessTimeline.h"
#include "ID3v1Tag.h"
#include "JobProgress.h"
#include "Milliseconds.h"

// Everything known about an analysed file. While Valid is false only FileName and
// FileSize mean anything. The stream fields describe the first audio frame only.
struct TMp3Analysis {
    std::string FileName;
    std::int64_t FileSize = 0;
    bool Valid = false;
    std::int32_t Bitrate = 0;       // kbit/s
    std::int32_t SampleRate = 0;    // Hz
    std::int32_t FrameLength = 0;   // bytes, padding included
    std::int32_t SamplesPerFrame = 0;
    double MpegVersion = 0.0;       // 1.0, 2.0 or 2.5
    std::int32_t Layer = 0;         // 1, 2 or 3
    std::int32_t Padding = 0;       // 0 or 1
    bool Mono = false;
    bool XingHeader = false;        // the first frame is a Xing/Info/VBRI frame
    std::int32_t ID3v1Size = 0;     // 128 or 0
    std::int64_t ID3v2Size = 0;     // the leading ID3v2 tags, each whole, or 0
    std::int32_t APESize = 0;       // 32 when an APE footer was found, or 0
    // Bytes between the ID3v2 tags (or the start of the file) and the first frame: zeros,
    // and the junk passed over where no frame stood behind them.
    std::int64_t ZeroPadding = 0;
    // The playing length: the gapless timeline's, rounded up to whole milliseconds, so
    // that a cut from 0 to it holds every sample. For a stream that changes its format
    // midway, the summed time of all its frames, rounded up.
    TMilliseconds DurationMs = 0;
    TGaplessTimeline Timeline;      // the samples every time counts in
    std::int64_t AudioFrames = 0;   // frames a cut of the whole file copies
    TFileIdentity Identity;         // the file as it was analysed
    TFrameIndex Index;              // where its frames start, for the file of Identity only
    TID3v1Tag Tag{};                // meaningful only while ID3v1Size is 128

    // Where the frames lie: from the first one to the trailing tags.
    std::int64_t AudioStart() const { return ID3v2Size + ZeroPadding; }
    std::int64_t AudioEnd() const { return FileSize - ID3v1Size - APESize; }
    bool HasID3v1Tag() const { return ID3v1Size == ID3v1TagSize; }
    // False for a valid file that holds only an encoder's header frame.
    bool HoldsAudio() const { return AudioFrames > 0; }
};

// Reads the file's layout, its first frame, its ID3v1 tag and its length. A file that is
// not an MP3 is an analysis with Valid false, not an error. Throws EMp3Error when the file
// cannot be opened or read. With progress, reports the bytes walked of the file's size and
// throws EJobCancelled when asked to stop.
TMp3Analysis AnalyseMp3File(const std::string& fileName, TJobProgress* progress = nullptr);
