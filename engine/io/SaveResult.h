#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "SampleRange.h"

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
    OutputExists,         // the name is taken and nothing asked to replace it (TSaveJob::Overwrite)
    NothingKept,          // no audio frame lies in what was asked: no empty file is made
    CommitFailed,         // the complete file could not be put in place (SystemError says why)
    Withdrawn,            // complete, but not put in place: another file of the same request failed
};

// What a save did: the bytes it wrote before the ID3v1 tag (the leading bytes and the
// audio) and the audio's playing time (as an analysis of the new file gives it: whole
// milliseconds rounded up, see WrittenLengthMs), or why it refused.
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
    // The stretches of the source's gapless timeline the new file holds, in order (in
    // samples, end exclusive): one for a cut, one per kept range for a join. A plain cut's
    // are its whole frames' samples.
    std::vector<TSampleRange> KeptSamples;
    // Per seam of a join (between kept stretch k and k + 1): the source's samples left out
    // there, as actually removed (whole frames, see PlanJoin).
    std::vector<TSampleRange> RemovedSamples;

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
// The one text for a piece (a split's, or a join's one output) that no audio frame lies in.
std::string EmptyPieceText(const std::string& path);
