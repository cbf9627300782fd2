/*
 * Decodes a file with libmpg123 in gapless mode into interleaved 16-bit samples, also recording
 * the length libmpg123 reports before decoding; if the handle, the open or the format query fails,
 * the result comes back unopened and empty.
 */
#include "GaplessDecode.h"

#include <mpg123.h>

TGaplessDecode DecodeGapless(const std::string& path)
{
    static const int initialised = mpg123_init();
    (void)initialised;
    TGaplessDecode result;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh)
        return result;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing every format first leaves only signed 16-bit output, so the buffer can be read as
    // int16.
    mpg123_format_none(mh);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        if (mpg123_getformat(mh, &result.Rate, &result.Channels, &encoding) == MPG123_OK) {
            result.Opened = true;
            result.ReportedLength = mpg123_length(mh);
            std::vector<unsigned char> chunk(1 << 15);
            for (;;) {
                std::size_t done = 0;
                int r = mpg123_read(mh, chunk.data(), chunk.size(), &done);
                const auto* s = reinterpret_cast<const std::int16_t*>(chunk.data());
                // The bytes of each read are kept before its code is checked, so the final partial
                // chunk is not lost.
                result.Samples.insert(result.Samples.end(), s, s + done / 2);
                if (r != MPG123_OK && r != MPG123_NEW_FORMAT)
                    break;
            }
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return result;
}
