#include "Mpg123Decoder.h"

#include <mpg123.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Mp3Error.h"

namespace {

std::string ExpandedPath(const std::string& fileName)
{
    std::error_code ec;
    auto path = std::filesystem::absolute(fileName, ec);
    return ec ? fileName : path.string();
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, const std::string& reason)
{
    throw EMp3Error("Cannot open file \"" + ExpandedPath(fileName) + "\". " + reason);
}

std::string HandleReason(mpg123_handle* handle, int savedErrno)
{
    std::string reason = mpg123_strerror(handle);
    // A failed open(2) is reported by libmpg123 only as "File access error": add the system's why.
    if (mpg123_errcode(handle) == MPG123_BAD_FILE && savedErrno != 0)
        reason += " (" + std::string(std::strerror(savedErrno)) + ")";
    return reason;
}

} // namespace

TMpg123Decoder::TMpg123Decoder(const std::string& fileName)
{
    int err = MPG123_OK;
    FHandle = mpg123_new(nullptr, &err);
    if (!FHandle)
        ThrowOpenError(fileName, mpg123_plain_strerror(err));

    // The cut copies whole frames, so the length must count every audio frame: no gapless
    // trimming, and no trust in a frame count announced by an Info/Xing frame. A stream that
    // changes its format midway ends there instead of overrunning the fixed output format.
    mpg123_param(FHandle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_NO_FRANKENSTEIN
                     | MPG123_IGNORE_STREAMLENGTH,
                 0);
    mpg123_param(FHandle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    // The cut steps over damaged stretches of any size to the frames behind them; so must
    // the length.
    mpg123_param(FHandle, MPG123_RESYNC_LIMIT, -1, 0);
    // A layer 3 frame may take its data from up to 511 (MPEG 1) or 255 (MPEG 2/2.5) bytes
    // before it, which at the lowest bitrates is ten small frames: decode that many ahead
    // of a seek, or the first sound after it is noise.
    mpg123_param(FHandle, MPG123_PREFRAMES, 12, 0);

    errno = 0;
    int result = mpg123_open_fixed(FHandle, fileName.c_str(), MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int savedErrno = errno;
    int channels = 0, encoding = 0;
    if (result == MPG123_OK)
        result = mpg123_getformat(FHandle, &FRate, &channels, &encoding);
    if (result == MPG123_OK)
        result = mpg123_scan(FHandle);
    if (result != MPG123_OK) {
        std::string reason = HandleReason(FHandle, savedErrno);
        mpg123_delete(FHandle);
        FHandle = nullptr;
        ThrowOpenError(fileName, reason);
    }
    FTotalSamples = mpg123_length(FHandle);
    if (FTotalSamples < 0 || FRate <= 0) {
        std::string reason = mpg123_strerror(FHandle);
        mpg123_delete(FHandle);
        FHandle = nullptr;
        ThrowOpenError(fileName, reason);
    }
}

TMpg123Decoder::~TMpg123Decoder()
{
    mpg123_delete(FHandle); // also closes the file
}

bool TMpg123Decoder::Seek(std::int64_t sample)
{
    return mpg123_seek(FHandle, static_cast<off_t>(sample), SEEK_SET) >= 0;
}

std::size_t TMpg123Decoder::Read(std::int16_t* out, std::size_t maxSamples)
{
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const std::size_t wanted = maxSamples * BytesPerSample;
    std::size_t filled = 0;
    int idleReads = 0;
    while (filled < wanted) {
        std::size_t done = 0;
        int result = mpg123_read(FHandle, bytes + filled, wanted - filled, &done);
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
