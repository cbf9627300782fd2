#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "FileIdentity.h"

// Where a file's audio frames lie, as stretches of frames back to back: the map from the
// audio stream's positions (the frames alone, in order) to the file's. The census makes it
// in the walk it takes anyway, so a stream opened later need not walk the file again.
// Bounded: a file broken into more than Capacity stretches (junk between most frames)
// keeps none, and its stream walks the file when opened.
class TAudioRuns {
public:
    struct TRun {
        std::int64_t StreamPos = 0; // where the stretch begins in the stream
        std::int64_t FilePos = 0;   // and in the file
        std::int64_t Length = 0;
    };
    static constexpr std::size_t Capacity = 16384;
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();
    TAudioRuns() = default;
    explicit TAudioRuns(std::size_t capacity) : FCapacity(capacity) {}

    // The next audio frame, in the order of the walk.
    void Add(std::int64_t filePos, std::int64_t bytes);

    // False when the stretches outgrew the capacity and were let go.
    bool Complete() const { return !FOverflowed; }
    std::int64_t Size() const { return FSize; }     // bytes in the stream
    std::int64_t Frames() const { return FFrames; } // frames in them
    const std::vector<TRun>& Runs() const { return FRuns; }

private:
    std::size_t FCapacity = Capacity;
    std::vector<TRun> FRuns; // by StreamPos, ascending
    std::int64_t FSize = 0;
    std::int64_t FFrames = 0;
    bool FOverflowed = false;
};

// The stretches of the files analysed lately, by the file's identity (device, inode, size,
// modification time): a stream opened on the same, unchanged file takes them; a changed
// file is walked anew. Safe to use from any thread.
void RememberAudioRuns(const TFileIdentity& file, const TAudioRuns& runs);
std::optional<TAudioRuns> RememberedAudioRuns(const TFileIdentity& file);
