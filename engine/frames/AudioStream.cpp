/*
 * Presents a file's audio frames as one contiguous byte stream. The constructor takes a remembered
 * map of stretches when the file's identity matches one; otherwise it locates the first frame and
 * walks every frame up to the trailing tags, recording each audio frame. ReadAt then turns stream
 * positions into file positions through that map, one stretch at a time.
 */
#include "AudioStream.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "AudioLayout.h"
#include "FrameWalk.h"
#include "Mp3Error.h"
#include "SaveResult.h"

TAudioStream::TAudioStream(const std::string& path)
    : FReader(path)
{
    // A remembered map with no frames is not taken, so such a file goes through the walk and its
    // checks.
    if (std::optional<TAudioRuns> known = RememberedAudioRuns(FReader.Identity()); known && known->Frames() > 0) {
        FRuns = std::move(*known);
        return;
    }
    const TAudioLayout layout = LocateAudio(FReader);
    if (!layout.Found)
        throw EMp3Error(TMp3Failure::NotAnMp3, NotAnMp3Text(path), path);
    // Every stretch is kept, however many: this stream plays what the census bounded.
    FRuns = TAudioRuns(TAudioRuns::Unbounded);
    TFrameWalk walk(FReader, layout.AudioStart(), layout.AudioEnd);
    while (!walk.AtEnd()) {
        const std::int64_t pos = walk.Position();
        const TFrameStep step = walk.SkipFrame();
        // Steps that report no bytes are left out of the stream; only audio frames enter the map.
        if (step.Bytes > 0)
            FRuns.Add(pos, step.Bytes);
    }
    if (FRuns.Frames() == 0)
        throw EMp3Error(TMp3Failure::NoAudio, NoAudioText(path), path);
}

std::size_t TAudioStream::ReadAt(std::int64_t pos, void* dst, std::size_t n)
{
    auto* out = static_cast<unsigned char*>(dst);
    std::size_t done = 0;
    // The last stretch that begins at or before pos.
    const std::vector<TAudioRuns::TRun>& runs = FRuns.Runs();
    // upper_bound finds the first stretch that begins after pos, and the one before it holds pos.
    // Example: with runs {0, 100, 835} and {835, 2000, 417}, pos 800 and n 100 take 35 bytes from
    // file 800, then 65 bytes from file 2000.
    auto run = std::upper_bound(runs.begin(), runs.end(), pos,
                                [](std::int64_t p, const TAudioRuns::TRun& r) { return p < r.StreamPos; });
    // A negative pos, or one before the first stretch, reads nothing.
    if (run == runs.begin() || pos < 0)
        return 0;
    for (--run; run != runs.end() && done < n; ++run) {
        const std::int64_t at = pos + static_cast<std::int64_t>(done);
        const std::int64_t offset = at - run->StreamPos;
        // A pos at or past the end of the last stretch passes this check on every run, and the
        // call returns 0.
        if (offset >= run->Length)
            continue;
        const auto take = static_cast<std::size_t>(std::min<std::int64_t>(run->Length - offset,
                                                                           static_cast<std::int64_t>(n - done)));
        const std::size_t got = FReader.ReadAt(run->FilePos + offset, out + done, take);
        done += got;
        if (got < take)
            break; // the file became shorter since it was opened
    }
    return done;
}
