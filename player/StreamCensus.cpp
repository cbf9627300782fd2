#include "StreamCensus.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FrameHeader.h"

namespace {

// The frame libmpg123 has parsed and not yet decoded, as bytes from its header on.
bool CurrentIsInfoFrame(mpg123_handle* handle)
{
    unsigned long header = 0;
    unsigned char* body = nullptr;
    std::size_t bodyBytes = 0;
    if (mpg123_framedata(handle, &header, &body, &bodyBytes) != MPG123_OK || !body)
        return false;
    std::uint8_t frame[InfoProbeBytes] = {};
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<std::uint8_t>(header >> (24 - 8 * i));
    const std::size_t copied = std::min<std::size_t>(bodyBytes, InfoProbeBytes - 4);
    std::memcpy(frame + 4, body, copied);
    const TFrameHeader decoded = TFrameHeader::Decode(frame);
    return decoded.Valid && IsInfoFrame(decoded, frame, 4 + copied);
}

} // namespace

TStreamCensus TakeCensus(mpg123_handle* handle, const std::atomic<bool>* cancel)
{
    TStreamCensus census;
    // A seek leaves the first frame parsed and waiting; the loop then parses the rest.
    if (mpg123_seek(handle, 0, SEEK_SET) >= 0) {
        for (int result = MPG123_OK; result == MPG123_OK || result == MPG123_NEW_FORMAT;
             result = mpg123_framebyframe_next(handle)) {
            if (cancel && cancel->load())
                break;
            if (CurrentIsInfoFrame(handle))
                census.InfoFrames.push_back(mpg123_tellframe(handle));
            ++census.Frames;
        }
    }
    mpg123_seek(handle, 0, SEEK_SET);
    return census;
}
