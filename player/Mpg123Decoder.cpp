#include "Mpg123Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "AudioStream.h"
#include "FileErrorText.h"
#include "Mpg123Formats.h"
#include "Mp3Error.h"
#include "StreamCensus.h"

namespace {

[[noreturn]] void ThrowOpenError(const std::string& fileName, const std::string& reason)
{
    throw EMp3Error(FileErrorText("open", fileName, reason));
}

} // namespace

struct TStreamCursor {
    TAudioStream* Stream = nullptr;
    std::int64_t Pos = 0;
};

namespace {

// libmpg123 reads the audio stream through these, never the file itself: it sees the
// frames a cut copies and nothing else, from the buffered reader.

mpg123_ssize_t ReadStreamBytes(void* handle, void* dst, std::size_t n)
{
    auto* cursor = static_cast<TStreamCursor*>(handle);
    try {
        const std::size_t got = cursor->Stream->ReadAt(cursor->Pos, dst, n);
        cursor->Pos += static_cast<std::int64_t>(got);
        return static_cast<mpg123_ssize_t>(got);
    } catch (const EMp3Error&) {
        errno = EIO; // nothing may be thrown through libmpg123
        return -1;
    }
}

off_t SeekStream(void* handle, off_t offset, int whence)
{
    auto* cursor = static_cast<TStreamCursor*>(handle);
    std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? cursor->Pos : cursor->Stream->Size();
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    const std::int64_t pos = base + offset;
    if (pos < 0) {
        errno = EINVAL;
        return -1;
    }
    cursor->Pos = pos;
    return static_cast<off_t>(pos);
}

void Configure(mpg123_handle* handle)
{
    // The cut copies whole frames, so the length must count every audio frame: no gapless
    // trimming, and no trust in a frame count announced by an Info/Xing frame. A stream that
    // changes its format midway ends there instead of overrunning the fixed output format.
    mpg123_param(handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_NO_FRANKENSTEIN
                     | MPG123_IGNORE_STREAMLENGTH,
                 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    // The cut steps over damaged stretches of any size to the frames behind them; so must
    // the length.
    mpg123_param(handle, MPG123_RESYNC_LIMIT, -1, 0);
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
    int result = mpg123_replace_reader_handle(handle, ReadStreamBytes, SeekStream, nullptr);
    if (result == MPG123_OK)
        result = mpg123_open_handle(handle, FCursor.get());
    int channels = 0, encoding = 0;
    if (result == MPG123_OK)
        result = mpg123_getformat(handle, &FRate, &channels, &encoding);
    FSamplesPerFrame = mpg123_spf(handle);
    if (result != MPG123_OK || FRate <= 0 || FSamplesPerFrame <= 0)
        ThrowOpenError(fileName, mpg123_strerror(handle));
    // From now on the first frame's rate only: a stream cannot change the output midway.
    mpg123_format_none(handle);
    mpg123_format(handle, FRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);

    // The census parses every frame once, which also gives libmpg123 the exact length and
    // a full seek index: no separate scan is needed.
    TStreamCensus census = TakeCensus(handle);
    if (census.Frames <= 0)
        ThrowOpenError(fileName, mpg123_strerror(handle));
    FInfoFrames = std::move(census.InfoFrames);
    FTotalSamples =
        (census.Frames - static_cast<std::int64_t>(FInfoFrames.size())) * FSamplesPerFrame;
    FDiscard.resize(static_cast<std::size_t>(FSamplesPerFrame) * Channels);
    FStreamPos = 0;
}

TMpg123Decoder::~TMpg123Decoder() = default;

// Where an audio sample stands in libmpg123's stream, header frames counted.
std::int64_t TMpg123Decoder::StreamSample(std::int64_t sample) const
{
    std::int64_t streamSample = sample;
    for (std::int64_t frame : FInfoFrames) {
        if (frame * FSamplesPerFrame > streamSample)
            break;
        streamSample += FSamplesPerFrame;
    }
    return streamSample;
}

bool TMpg123Decoder::Seek(std::int64_t sample)
{
    const std::int64_t streamSample = StreamSample(sample);
    if (mpg123_seek(FHandle.get(), static_cast<off_t>(streamSample), SEEK_SET) < 0)
        return false;
    FStreamPos = streamSample;
    return true;
}

std::size_t TMpg123Decoder::Read(std::int16_t* out, std::size_t maxSamples)
{
    std::size_t filled = 0;
    while (filled < maxSamples) {
        // The first header frame not yet wholly behind the read position.
        auto next = std::find_if(FInfoFrames.begin(), FInfoFrames.end(), [&](std::int64_t frame) {
            return (frame + 1) * FSamplesPerFrame > FStreamPos;
        });
        std::size_t wanted = maxSamples - filled;
        if (next != FInfoFrames.end()) {
            const std::int64_t frameStart = *next * FSamplesPerFrame;
            if (frameStart <= FStreamPos) {
                // Inside a header frame: decode it away unheard.
                const auto rest = static_cast<std::size_t>(frameStart + FSamplesPerFrame - FStreamPos);
                if (ReadStream(FDiscard.data(), rest) < rest)
                    break;
                continue;
            }
            wanted = std::min<std::size_t>(wanted, static_cast<std::size_t>(frameStart - FStreamPos));
        }
        const std::size_t got = ReadStream(out + filled * Channels, wanted);
        filled += got;
        if (got < wanted)
            break;
    }
    return filled;
}

std::size_t TMpg123Decoder::ReadStream(std::int16_t* out, std::size_t maxSamples)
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
    FStreamPos += static_cast<std::int64_t>(filled / BytesPerSample);
    return filled / BytesPerSample;
}
