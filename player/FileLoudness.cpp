#include "FileLoudness.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AudioStream.h"
#include "FileErrorText.h"
#include "Mpg123Formats.h"
#include "StreamReader.h"

namespace {

struct THandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using THandle = std::unique_ptr<mpg123_handle, THandleDeleter>;

[[noreturn]] void Fail(const std::string& fileName, const std::string& reason)
{
    throw FileError(TMp3Failure::DecodeFile, fileName, reason);
}

// The handle reading the stream as floats at its own rate and channels.
THandle OpenFloatDecoding(const std::string& fileName, TStreamCursor& cursor, long& rate, int& channels)
{
    int err = MPG123_OK;
    THandle handle(mpg123_new(nullptr, &err));
    if (!handle)
        Fail(fileName, mpg123_plain_strerror(err));
    ReadEveryFrame(handle.get());
    AllowEveryRate(handle.get(), MPG123_MONO | MPG123_STEREO, TSampleFormat::Float32);
    int encoding = 0;
    if (OpenStreamReader(handle.get(), cursor) != MPG123_OK
        || mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        Fail(fileName, mpg123_strerror(handle.get()));
    KeepRate(handle.get(), rate, channels, TSampleFormat::Float32);
    return handle;
}

} // namespace

TLoudnessMeter MeasureFileLoudness(const std::string& fileName, const TGaplessTimeline& timeline,
                                   TJobProgress* progress)
{
    TAudioStream stream(fileName);
    TStreamCursor cursor{&stream, 0};
    long rate = 0;
    int channels = 0;
    const THandle handle = OpenFloatDecoding(fileName, cursor, rate, channels);
    TLoudnessMeter meter(channels, rate);
    // The timeline's samples in the decoded stream.
    const std::int64_t first = timeline.RawStart;
    const std::int64_t end = timeline.RawStart + timeline.Samples;
    if (progress)
        progress->SetTotal(end);

    std::vector<float> buffer(static_cast<std::size_t>(4096 * channels));
    std::int64_t at = 0; // decoded samples per channel so far
    while (at < end) {
        std::size_t bytes = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size() * sizeof(float), &bytes);
        const auto count = static_cast<std::int64_t>(bytes / sizeof(float)) / channels;
        const std::int64_t from = std::clamp<std::int64_t>(first - at, 0, count);
        const std::int64_t to = std::clamp<std::int64_t>(end - at, 0, count);
        if (to > from)
            meter.Add(buffer.data() + from * channels, static_cast<std::size_t>(to - from));
        at += count;
        if (progress)
            progress->Reach(at);
        if (result == MPG123_DONE)
            break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            Fail(fileName, mpg123_strerror(handle.get()));
    }
    return meter;
}
