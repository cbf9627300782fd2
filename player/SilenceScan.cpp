#include "SilenceScan.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "FileErrorText.h"
#include "MonoDecoding.h"
#include "Mp3Error.h"

namespace {

// Half the rate first: libmpg123 then synthesises only the lower half of the subbands, at
// much less work, and what lies above a quarter of the rate (11 kHz of a 44.1 kHz file)
// alone is hardly ever all that makes a stretch loud.
constexpr std::initializer_list<long> HalfRateFirst = {1L, 0L, 2L};

[[noreturn]] void Fail(const std::string& fileName, const std::string& reason)
{
    throw FileError(TMp3Failure::DecodeFile, fileName, reason);
}

} // namespace

std::vector<TMilliseconds> FindSilences(const std::string& fileName, const TGaplessTimeline& timeline,
                                        TSilenceSettings settings, const std::atomic<bool>* cancel,
                                        TJobProgress* progress)
{
    std::string reason;
    const TMonoDecoding decoding = OpenMonoDecoding(fileName, HalfRateFirst, reason);
    mpg123_handle* handle = decoding.Handle.get();
    if (!handle)
        Fail(fileName, reason);
    // The timeline's samples in the decoded stream, at the decoded rate.
    const long shift = decoding.DownSample;
    const std::int64_t first = timeline.RawStart >> shift;
    const std::int64_t end = (timeline.RawStart + timeline.Samples) >> shift;
    TSilenceFinder finder(timeline.SampleRate >> shift, 1, settings);

    if (progress)
        progress->SetTotal(end);
    std::array<std::int16_t, 8192> buffer{};
    std::int64_t at = 0; // decoded samples so far
    while (at < end && !(cancel && cancel->load())) {
        std::size_t bytes = 0;
        const int result = mpg123_read(handle, buffer.data(), sizeof buffer, &bytes);
        const auto count = static_cast<std::int64_t>(bytes / sizeof(std::int16_t));
        const std::int64_t from = std::clamp<std::int64_t>(first - at, 0, count);
        const std::int64_t to = std::clamp<std::int64_t>(end - at, 0, count);
        if (to > from)
            finder.Add(buffer.data() + from, static_cast<std::size_t>(to - from));
        at += count;
        if (progress)
            progress->Reach(at);
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            Fail(fileName, mpg123_strerror(handle));
    }
    return finder.Finish();
}
