#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CueFault.h"
#include "Milliseconds.h"
#include "Segments.h"

// Cue sheet times count frames of 1/75 second (mm:ss:ff).
constexpr std::int64_t CueFramesPerSecond = 75;

struct TCueTrack {
    int Number = 0;
    std::string Title;
    std::string Performer;
    std::string File;                     // the FILE it lies in; empty before any FILE
    std::optional<std::int64_t> PregapAt; // INDEX 00, in cue frames
    std::optional<std::int64_t> StartAt;  // INDEX 01, in cue frames
    int Line = 0;                         // of its TRACK command
    int StartLine = 0;                    // of its INDEX 01
};

struct TCueSheet {
    std::string Title;     // before the first TRACK: the album
    std::string Performer; // before the first TRACK: the album's performer
    std::vector<std::string> Files;
    std::vector<TCueTrack> Tracks;
};

// A sheet read, or why not and on which line (1 for the first).
struct TCueParse {
    std::optional<TCueSheet> Sheet;
    int Line = 0;
    std::string Error; // "line N: ..." when Sheet is empty
    TCueFault Fault;   // the same, as facts
};

// Reads a cue sheet's bytes (UTF-8 with or without a BOM, UTF-16 with a BOM, else each
// line UTF-8 where it is valid UTF-8 and GBK where not; lines ending in LF, CRLF or CR).
// Every track needs an INDEX 01, later than the one before it in the same FILE.
TCueParse ParseCueSheet(std::string_view bytes);

// "mm:ss:ff" (minutes may pass 99) in cue frames; none for anything else.
std::optional<std::int64_t> ParseCueTime(std::string_view text);
// Cue frames to milliseconds, rounded to the nearest, and back.
TMilliseconds CueFramesToMs(std::int64_t frames);
std::int64_t MsToCueFrames(TMilliseconds ms);
// Cue frames to samples at a rate, rounded once to the nearest sample: exact where a cue
// frame is a whole number of samples (588 at 44.1 kHz, 640 at 48 kHz).
std::int64_t CueFramesToSamples(std::int64_t frames, int sampleRate);
std::string CueTimeText(std::int64_t frames);

// The pieces of the sheet's tracks in a file of this duration: each from its INDEX 01 to
// the next track's (a pregap belongs to the track before), the first from 0 and the last
// to the end. Each carries its title, its performer (the sheet's when it has none) and the
// sheet's title as album. With several FILEs only the tracks of the one named like
// sourceName (its last path part) count.
struct TCuePieces {
    std::vector<TSegment> Pieces;
    std::string Error; // "line N: ..." when the tracks cannot cut the file
    TCueFault Fault;   // the same, as facts
};
TCuePieces CuePieces(const TCueSheet& sheet, TMilliseconds duration, const std::string& sourceName);

// A sheet of the segments for the file fileName: album title and performer on top, one
// TRACK per segment with its title and performer and an INDEX 01 at its start. Double
// quotes in texts become single ones (a sheet cannot hold them).
std::string CueSheetText(const std::vector<TSegment>& segments, const std::string& fileName,
                         const std::string& album, const std::string& performer);
