#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CutBody.h"
#include "FrameMarks.h"
#include "ID3v1Tag.h"
#include "JobProgress.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "SaveResult.h"

// How a cut is run: one of many from the same source, or watched by a long job's caller.
struct TBatchCut {
    // A frame of the source at or before the cut's start that a walk over it reached (see
    // CutMark): the cut walks on from there.
    TFrameMark From;
    // The output is put in place complete, flushed to disk later (TSafeOutput::SyncLater).
    bool SyncLater = false;
    // Reports the bytes written of about how many the segment takes; the save throws
    // EJobCancelled, leaving no output, when it asks to stop.
    TJobProgress* Progress = nullptr;
};

// Writes leading (an ID3v2 tag, say; the engine does not look into it), then the part of
// the analysed source between start and end to outputName, followed by tag when its
// Header reads "TAG".
// Bytes is all written before the tag, in either mode.
// Exact: the new file decodes, with gapless decoding, to the samples floor(start × rate /
// 1000) to floor(end × rate / 1000) of the source's timeline, clipped to it; DurationMs is
// end - start clipped to the file.
// Plain: the frames taken are those whose start time (their summed durations from the
// first audio frame) lies at or after start and before end, so that adjacent cuts share
// no frame and lose none. Refuses, writing nothing, when there is no valid analysed file,
// it is gone or has changed since, or the output cannot be written safely (see
// TSaveRefusal). Read and write failures throw EMp3Error and leave no partial output; the
// source is never opened for writing. A TCutBody saved through RunSave (SaveFrame.h);
// an existing output is replaced, as this call's callers ask.
TSaveResult SaveSegment(const TMp3Analysis& source, TMilliseconds start, TMilliseconds end,
                        const std::string& outputName, const TID3v1Tag& tag,
                        const std::vector<std::uint8_t>& leading = {},
                        TCutMode mode = TCutMode::Plain, const TBatchCut& batch = {});


// The mark a cut from start may begin its walk at, taken from a marker that walks the
// source's audio (cuts asked for in order of their starts).
TFrameMark CutMark(TFrameMarker& marker, const TMp3Analysis& source, TMilliseconds start, TCutMode mode);

// The same from the analysis' frame index: where a cut from start begins its walk.
TFrameMark IndexMark(const TMp3Analysis& source, TMilliseconds start, TCutMode mode);
