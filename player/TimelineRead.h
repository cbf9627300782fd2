#pragma once
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "JobProgress.h"

// The samples [first, end) of a decoded stream (per channel, counted from the stream's
// start: the gapless timeline lies there from RawStart on).
struct TDecodedSpan {
    std::int64_t First = 0;
    std::int64_t End = 0;
};

// Decodes with libmpg123 from where the handle stands (the stream's start) up to span.End,
// handing add(samples, count) each piece of the span's samples (count per channel,
// interleaved), reporting the samples decoded to progress, looking at cancel (when given)
// between pieces. Returns libmpg123's words when decoding fails, else empty (the end of
// the span or of the stream reached, or stopped).
template <typename TSample, typename TAdd>
std::string ReadDecodedSpan(mpg123_handle* handle, TDecodedSpan span, int channels, std::vector<TSample>& buffer,
                            TAdd add, TJobProgress* progress, const std::atomic<bool>* cancel = nullptr)
{
    if (progress)
        progress->SetTotal(span.End);
    std::int64_t at = 0; // decoded samples so far
    while (at < span.End && !(cancel && cancel->load())) {
        std::size_t bytes = 0;
        const int result = mpg123_read(handle, buffer.data(), buffer.size() * sizeof(TSample), &bytes);
        const auto count = static_cast<std::int64_t>(bytes / sizeof(TSample)) / channels;
        const std::int64_t from = std::clamp<std::int64_t>(span.First - at, 0, count);
        const std::int64_t to = std::clamp<std::int64_t>(span.End - at, 0, count);
        if (to > from)
            add(buffer.data() + from * channels, static_cast<std::size_t>(to - from));
        at += count;
        if (progress)
            progress->Reach(at);
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            return mpg123_strerror(handle);
    }
    return {};
}
