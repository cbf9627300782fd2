#include "AudioStream.h"

#include <algorithm>

#include "AudioLayout.h"
#include "FrameWalk.h"
#include "Mp3Error.h"
#include "SaveResult.h"

TAudioStream::TAudioStream(const std::string& path)
    : FReader(path)
{
    const TAudioLayout layout = LocateAudio(FReader);
    if (!layout.Found)
        throw EMp3Error(TMp3Failure::NotAnMp3, NotAnMp3Text(path), path);
    TFrameWalk walk(FReader, layout.AudioStart(), layout.AudioEnd);
    while (!walk.AtEnd()) {
        const std::int64_t pos = walk.Position();
        const TFrameStep step = walk.SkipFrame();
        if (step.Bytes <= 0)
            continue;
        ++FFrames;
        if (!FRuns.empty() && FRuns.back().FilePos + FRuns.back().Length == pos)
            FRuns.back().Length += step.Bytes;
        else
            FRuns.push_back({FSize, pos, step.Bytes});
        FSize += step.Bytes;
    }
    if (FFrames == 0)
        throw EMp3Error(TMp3Failure::NoAudio, NoAudioText(path), path);
}

std::size_t TAudioStream::ReadAt(std::int64_t pos, void* dst, std::size_t n)
{
    auto* out = static_cast<unsigned char*>(dst);
    std::size_t done = 0;
    // The last stretch that begins at or before pos.
    auto run = std::upper_bound(FRuns.begin(), FRuns.end(), pos,
                                [](std::int64_t p, const TRun& r) { return p < r.StreamPos; });
    if (run == FRuns.begin() || pos < 0)
        return 0;
    for (--run; run != FRuns.end() && done < n; ++run) {
        const std::int64_t at = pos + static_cast<std::int64_t>(done);
        const std::int64_t offset = at - run->StreamPos;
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
