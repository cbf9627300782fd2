#include "Mpg123Decoder.h"

#include <mpg123.h>

#include <cstdio>

#include "AudioStream.h"
#include "FileErrorText.h"
#include "Mpg123Formats.h"
#include "Mp3Error.h"
#include "FrameCount.h"
#include "StreamReader.h"

namespace {

[[noreturn]] void ThrowOpenError(const std::string& fileName, const std::string& reason)
{
    throw FileError(TMp3Failure::OpenFile, fileName, reason);
}

void Configure(mpg123_handle* handle)
{
    // The cut copies whole frames, so the length must count every audio frame.
    ReadEveryFrame(handle);
    // A layer 3 frame may take its data from up to 511 (MPEG 1) or 255 (MPEG 2/2.5) bytes
    // before it, which at the lowest bitrates is ten small frames: decode that many ahead
    // of a seek, or the first sound after it is noise.
    mpg123_param(handle, MPG123_PREFRAMES, 12, 0);

    // 16-bit stereo at whichever rate the stream has; mono is doubled by libmpg123.
    AllowEveryRate(handle, MPG123_STEREO);
}

} // namespace

void TMpg123Decoder::THandleDeleter::operator()(mpg123_handle_struct* handle) const
{
    mpg123_delete(handle);
}

const TFileIdentity& TMpg123Decoder::Identity() const
{
    return FStream->Identity();
}

TMpg123Decoder::TMpg123Decoder(const std::string& fileName)
{
    int err = MPG123_OK;
    FHandle.reset(mpg123_new(nullptr, &err));
    if (!FHandle)
        ThrowOpenError(fileName, mpg123_plain_strerror(err));
    mpg123_handle* handle = FHandle.get();
    Configure(handle);

    // Throws with the analysis' own reason for a file without audio frames.
    FStream = std::make_unique<TAudioStream>(fileName);
    FCursor = std::make_unique<TStreamCursor>(TStreamCursor{FStream.get(), 0});
    int result = OpenStreamReader(handle, *FCursor);
    int channels = 0, encoding = 0;
    if (result == MPG123_OK)
        result = mpg123_getformat(handle, &FRate, &channels, &encoding);
    FSamplesPerFrame = mpg123_spf(handle);
    if (result != MPG123_OK || FRate <= 0 || FSamplesPerFrame <= 0)
        ThrowOpenError(fileName, mpg123_strerror(handle));
    KeepRate(handle, FRate, MPG123_STEREO);

    // Counting parses every frame once, which also gives libmpg123 the exact length and a
    // full seek index: no separate scan is needed. The stream holds no header frames.
    const std::int64_t frames = CountDecodedFrames(handle);
    if (frames <= 0)
        ThrowOpenError(fileName, mpg123_strerror(handle));
    FTotalSamples = frames * FSamplesPerFrame;
}

TMpg123Decoder::~TMpg123Decoder() = default;

bool TMpg123Decoder::Seek(std::int64_t sample)
{
    return mpg123_seek(FHandle.get(), static_cast<off_t>(sample), SEEK_SET) >= 0;
}

std::size_t TMpg123Decoder::Read(std::int16_t* out, std::size_t maxSamples)
{
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const std::size_t wanted = maxSamples * BytesPerSample;
    std::size_t filled = 0;
    int idleReads = 0;
    while (filled < wanted) {
        std::size_t done = 0;
        const int result = mpg123_read(FHandle.get(), bytes + filled, wanted - filled, &done);
        filled += done;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break; // the end, or a stream that breaks off
        // A read that yields nothing twice running makes no progress: stop rather than spin.
        idleReads = done == 0 ? idleReads + 1 : 0;
        if (idleReads > 1)
            break;
    }
    return filled / BytesPerSample;
}
