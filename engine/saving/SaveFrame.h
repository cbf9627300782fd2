#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ID3v1Tag.h"
#include "JobProgress.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "SampleRange.h"
#include "SaveResult.h"

class TFileReader;
class TSafeOutput;

// The one save every kind of output goes through (a cut, each piece of many, a join). The
// frame owns what they share: the refusals before anything is written, the source's
// identity and the check that it did not change meanwhile, progress and stopping, the tag
// blocks (the leading bytes, an ID3v2 tag, and the ID3v1 tag after the audio) and the
// commit. What differs is the body: what audio of the source goes where in the new file.
// A save runs in this order:
//   refusals -> output created -> Body.Plan -> Leading(plan) -> leading bytes ->
//   Body.Write -> ID3v1 tag -> source unchanged? -> commit
// so that the leading tag can depend on what the body keeps (chapters, say).

// What a body reads: the analysed source, open.
struct TSaveSource {
    const TMp3Analysis& Analysis;
    TFileReader& Reader;
};

// What a body is going to write, worked out before anything is written.
struct TBodyPlan {
    bool Empty = false; // no audio frame lies in what was asked
    // The stretches of the source's gapless timeline the new file holds, in order, and per
    // seam what is left out between two of them (see TSaveResult).
    std::vector<TSampleRange> KeptSamples;
    std::vector<TSampleRange> RemovedSamples;
    std::int64_t AudioBytes = 0; // about what it writes, for progress
};

// What a body wrote: the audio's bytes and its length as an analysis of the new file reads
// it (GaplessLengthMs or FramesLengthMs).
struct TBodyWritten {
    std::int64_t Bytes = 0;
    TMilliseconds DurationMs = 0;
};

// The audio of one save. Plan reads the source as it needs and writes nothing; Write then
// writes what Plan planned, copying source bytes only through TSafeOutput::CopyFrom (so
// that TSaveJob::EditCopiedFrame sees every copied frame). Both throw EMp3Error on read and
// write failures.
class TSaveBody {
public:
    virtual ~TSaveBody() = default;
    // What is wrong with what was asked of this source; empty when nothing is. The save
    // throws std::invalid_argument with it, after the refusals of the source itself.
    virtual std::string Fault(const TMp3Analysis&) const { return {}; }
    // trailingBytes: what the frame writes after the audio (the ID3v1 tag's size).
    virtual TBodyPlan Plan(const TSaveSource& source, std::int64_t trailingBytes) = 0;
    virtual TBodyWritten Write(const TSaveSource& source, TSafeOutput& output) = 0;
};

// The one rounding of a written file's length, the analysis' own: a gapless stream's
// samples, or the summed frame times of a stream without one, in whole milliseconds rounded
// up (see SamplesToMsRoundedUp, TFrameCensus::WholeMsRoundedUp).
TMilliseconds GaplessLengthMs(std::int64_t samples, int rate);
TMilliseconds FramesLengthMs(std::int64_t ticks);

// Edits one frame copied from the source as it passes through memory, in place, keeping its
// length (a gain change rewrites global_gain, say).
using TCopiedFrameEdit = std::function<void(std::uint8_t* frame, std::size_t length)>;
// Builds the leading bytes (an ID3v2 tag) once the body is planned.
using TLeadingBytes = std::function<std::vector<std::uint8_t>(const TBodyPlan& plan)>;

// One save asked for.
struct TSaveJob {
    std::string Output;
    bool Overwrite = false; // may replace an existing file of that name
    TSaveBody* Body = nullptr;
    TLeadingBytes Leading;      // none: no leading bytes
    TID3v1Tag Trailing{};       // written after the audio when its Header reads "TAG"
    bool RefuseEmpty = false;   // NothingKept rather than a file without audio
    TCopiedFrameEdit EditCopiedFrame; // none: frames are copied by the kernel, untouched
    TJobProgress* Progress = nullptr; // bytes written; EJobCancelled leaves no output
    bool SyncLater = false;     // see TSafeOutput::SyncLater
};

// Carries job out from the source's analysis and commits it. Refuses, writing nothing (see
// TSaveRefusal); read and write failures throw EMp3Error and leave no output; the source is
// never opened for writing.
TSaveResult RunSave(const TMp3Analysis& source, const TSaveJob& job);

// Many saves of one source committed together: each is written to a temporary file as it
// is added, and only CommitAll puts them in place. Until then, and whenever one of them
// fails, is stopped or the source changes, none is put in place and every file of the
// batch is removed (on destruction at the latest).
class TSaveBatch {
public:
    explicit TSaveBatch(const TMp3Analysis& source);
    ~TSaveBatch();
    TSaveBatch(const TSaveBatch&) = delete;
    TSaveBatch& operator=(const TSaveBatch&) = delete;

    // Writes one save; a refusal leaves the batch to be dropped.
    TSaveResult Add(const TSaveJob& job);
    // Puts every file in place, in order, then flushes their folders once. One result per
    // file added: all saved; or, when the source changed, each refused so and none in
    // place; or, when a commit fails, those before it saved (in place), it refused with
    // the reason and those after it Withdrawn.
    std::vector<TSaveResult> CommitAll();

private:
    struct TWritten;
    const TMp3Analysis& FSource;
    std::vector<std::unique_ptr<TWritten>> FWritten;
};
