/*
 * Decodes a file's gapless timeline to float samples with libmpg123 and feeds them, buffer by
 * buffer, into a TLoudnessMeter built for the stream's own rate and channels. Every libmpg123 or
 * read failure ends in Fail, which throws what FileError builds for the file.
 */
#include "FileLoudness.h"

#include <mpg123.h>

#include <memory>
#include <vector>

#include "AudioStream.h"
#include "FileErrorText.h"
#include "Mpg123Formats.h"
#include "StreamReader.h"
#include "TimelineRead.h"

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
    // With no handle yet, mpg123_new can only report its failure through err, hence
    // mpg123_plain_strerror here and mpg123_strerror once a handle exists.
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
    // The stream and cursor are declared before the handle, so the handle, which reads through
    // them, is destroyed first.
    TAudioStream stream(fileName);
    TStreamCursor cursor{&stream, 0};
    long rate = 0;
    int channels = 0;
    const THandle handle = OpenFloatDecoding(fileName, cursor, rate, channels);
    TLoudnessMeter meter(channels, rate);
    // The timeline's samples in the decoded stream.
    const TDecodedSpan span{timeline.RawStart, timeline.RawStart + timeline.Samples};
    // Holds 4096 frames of interleaved samples, for example 8192 floats for stereo.
    std::vector<float> buffer(static_cast<std::size_t>(4096 * channels));
    const std::string failure = ReadDecodedSpan(
        handle.get(), span, channels, buffer, [&](const float* samples, std::size_t count) { meter.Add(samples, count); },
        progress);
    // ReadDecodedSpan reports a failure as text; an empty string means the whole span was read.
    if (!failure.empty())
        Fail(fileName, failure);
    return meter;
}
