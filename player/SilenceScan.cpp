#include "SilenceScan.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>

#include "FileErrorText.h"
#include "MonoDecoding.h"
#include "TimelineRead.h"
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
    const TDecodedSpan span{timeline.RawStart >> shift, (timeline.RawStart + timeline.Samples) >> shift};
    TSilenceFinder finder(timeline.SampleRate >> shift, 1, settings);
    std::vector<std::int16_t> buffer(8192);
    const std::string failure = ReadDecodedSpan(
        handle, span, 1, buffer, [&](const std::int16_t* samples, std::size_t count) { finder.Add(samples, count); },
        progress, cancel);
    if (!failure.empty())
        Fail(fileName, failure);
    return finder.Finish();
}
