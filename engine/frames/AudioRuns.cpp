/*
 * Builds the map from audio-stream positions to file positions one frame at a time, joining each
 * frame that starts where the last stretch ends. It also keeps the maps of the last few analysed
 * files in one shared list behind a mutex, newest first, so that a stream opened later can take
 * them.
 */
#include "AudioRuns.h"

#include <deque>
#include <mutex>
#include <utility>

void TAudioRuns::Add(std::int64_t filePos, std::int64_t bytes)
{
    // The frame count and the size keep growing after an overflow, so Size and Frames stay right
    // even once the stretches are gone.
    ++FFrames;
    const std::int64_t streamPos = FSize;
    FSize += bytes;
    if (FOverflowed)
        return;
    // Example: frames at file 100 (417 bytes) and 517 (418 bytes) form one run {0, 100, 835}; a
    // next frame at 2000 starts a new run {835, 2000, ...}.
    if (!FRuns.empty() && FRuns.back().FilePos + FRuns.back().Length == filePos) {
        FRuns.back().Length += bytes;
        return;
    }
    if (FRuns.size() == FCapacity) {
        FOverflowed = true;
        // Swapping with an empty vector gives back the memory, not just the elements.
        std::vector<TRun>().swap(FRuns);
        return;
    }
    FRuns.push_back({streamPos, filePos, bytes});
}

namespace {

// A few files: the window's open file and the last ones the tool or a test analysed.
constexpr std::size_t RememberedFiles = 4;

struct TRemembered {
    std::mutex Lock;
    std::deque<std::pair<TFileIdentity, TAudioRuns>> Files; // the newest first
};

TRemembered& Remembered()
{
    static TRemembered remembered;
    return remembered;
}

} // namespace

void RememberAudioRuns(const TFileIdentity& file, const TAudioRuns& runs)
{
    if (!runs.Complete() || file.Size < 0)
        return;
    TRemembered& r = Remembered();
    const std::lock_guard<std::mutex> hold(r.Lock);
    // Dropping an older entry first keeps each identity once; the new one goes to the front and
    // the oldest beyond four falls off the back.
    std::erase_if(r.Files, [&](const auto& entry) { return entry.first == file; });
    r.Files.emplace_front(file, runs);
    if (r.Files.size() > RememberedFiles)
        r.Files.pop_back();
}

std::optional<TAudioRuns> RememberedAudioRuns(const TFileIdentity& file)
{
    TRemembered& r = Remembered();
    const std::lock_guard<std::mutex> hold(r.Lock);
    for (const auto& [identity, runs] : r.Files)
        if (identity == file)
            return runs;
    return std::nullopt;
}
