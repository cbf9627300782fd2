#pragma once
#include <cstdint>
#include <string>

#include "Milliseconds.h"

// Why a segment save wrote nothing. Each has one text for the user (SaveResult::Reason).
enum class TSaveRefusal {
    None,
    NoValidFile,          // nothing analysed, or the analysed file is not an MP3
    NoAudio,              // the file holds only an encoder's header frame
    SourceGone,           // the analysed file no longer exists
    SourceChanged,        // replaced or rewritten since the analysis: the frames moved
    SourceChangedWhileSaving, // shortened, replaced or rewritten while the cut read it
    OutputIsSource,       // the output is the source, however it is spelled or linked
    OutputIsFolder,
    OutputNotRegularFile, // a pipe, a device, a socket
    OutputNotWritable,    // an existing file we may not write
    FolderMissing,        // the output's folder does not exist
    FolderNotWritable,    // no new file can be made in the output's folder
};

// What a segment save did: the bytes it wrote before the ID3v1 tag (the leading bytes and
// the audio) and the audio's playing time (as an analysis of the new file gives it: whole
// milliseconds rounded up), or why it refused.
struct TSaveResult {
    TSaveRefusal Refusal = TSaveRefusal::None;
    std::string Reason; // empty when saved
    // The facts the reason is made of, for a program that words it itself: the file it
    // names, the system's error number (or 0) and, when missing, the output's folder.
    std::string Path;
    int SystemError = 0;
    std::string Folder;
    std::int64_t Bytes = 0;
    TMilliseconds DurationMs = 0;

    bool Saved() const { return Refusal == TSaveRefusal::None; }

    // path names the source for the first five refusals, the output for the rest; err is
    // the system's error number where one caused the refusal; folder is the output's.
    static TSaveResult Refused(TSaveRefusal why, const std::string& path, int err = 0,
                               const std::string& folder = {});
};

// The one text for a file in which no MPEG audio frames were found.
std::string NotAnMp3Text(const std::string& path);
// The one text for a file whose only frame is an encoder's header frame.
std::string NoAudioText(const std::string& path);
