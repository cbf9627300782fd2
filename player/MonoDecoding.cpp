/*
 * Opens a file's audio stream for libmpg123 as one mixed channel at a reduced rate. The sample
 * rate in the first frame header decides which requested down-sampling steps give a rate libmpg123
 * can output. The first step whose handle opens and reports a format is returned, together with
 * the stream and cursor that handle reads through.
 */
#include "MonoDecoding.h"

#include <mpg123.h>

#include <cstdint>

#include "FrameHeader.h"
#include "Mp3Error.h"
#include "Mpg123Formats.h"

namespace {

void Configure(mpg123_handle* handle, long downSample)
{
    // The same frames as the player counts.
    ReadEveryFrame(handle);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_MONO_MIX, 0);
    mpg123_param(handle, MPG123_DOWN_SAMPLE, downSample, 0);
    AllowEveryRate(handle, MPG123_MONO);
}

// The first frame's sample rate, from the stream's first header.
long FirstRate(TAudioStream& stream)
{
    std::uint8_t header[4] = {};
    // A file shorter than one header gives rate 0, which makes every step be skipped.
    if (stream.ReadAt(0, header, sizeof header) < sizeof header)
        return 0;
    const TFrameHeader first = TFrameHeader::Decode(header);
    return first.Valid ? first.SampleRate : 0;
}

} // namespace

void TMonoDecoding::THandleDeleter::operator()(mpg123_handle_struct* handle) const
{
    mpg123_delete(handle);
}

TMonoDecoding OpenMonoDecoding(const std::string& fileName, std::initializer_list<long> downSamples,
                               std::string& reason)
{
    TMonoDecoding decoding;
    try {
        decoding.Stream = std::make_unique<TAudioStream>(fileName);
    } catch (const EMp3Error& error) {
        reason = error.what();
        return decoding;
    }
    decoding.Cursor = std::make_unique<TStreamCursor>(TStreamCursor{decoding.Stream.get(), 0});
    const long rate = FirstRate(*decoding.Stream);
    for (long downSample : downSamples) {
        // The rate must divide evenly. For example, 44100 at step 2 gives 11025 because 44100 % 4
        // == 0, while 22050 at step 2 is skipped because 22050 % 4 == 2.
        if (rate <= 0 || rate % (1L << downSample) != 0 || !IsOutputRate(rate >> downSample))
            continue;
        int err = MPG123_OK;
        // Each attempt starts on a fresh handle, and reset deletes the handle from the previous
        // try.
        decoding.Handle.reset(mpg123_new(nullptr, &err));
        if (!decoding.Handle) {
            reason = mpg123_plain_strerror(err);
            return decoding;
        }
        mpg123_handle* handle = decoding.Handle.get();
        Configure(handle, downSample);
        long opened = 0;
        int channels = 0, encoding = 0;
        if (OpenStreamReader(handle, *decoding.Cursor) == MPG123_OK
            && mpg123_getformat(handle, &opened, &channels, &encoding) == MPG123_OK && opened > 0) {
            KeepRate(handle, opened, MPG123_MONO);
            decoding.DownSample = downSample;
            return decoding;
        }
        // A later step may still succeed. If none does, the last failure's text is the reason
        // returned.
        reason = mpg123_strerror(handle);
    }
    if (reason.empty())
        reason = "No output format for the stream's sample rate.";
    // A null handle is how the caller sees the failure; the stream and cursor stay in place.
    decoding.Handle.reset();
    return decoding;
}
