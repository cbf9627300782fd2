#include "FrameCount.h"

#include <mpg123.h>

#include <cstdio>

std::int64_t CountDecodedFrames(mpg123_handle* handle, const std::atomic<bool>* cancel)
{
    std::int64_t frames = 0;
    // A seek leaves the first frame parsed and waiting; the loop then parses the rest.
    if (mpg123_seek(handle, 0, SEEK_SET) >= 0) {
        for (int result = MPG123_OK; result == MPG123_OK || result == MPG123_NEW_FORMAT;
             result = mpg123_framebyframe_next(handle)) {
            if (cancel && cancel->load())
                break;
            ++frames;
        }
    }
    mpg123_seek(handle, 0, SEEK_SET);
    return frames;
}
