/*
 * Lets libmpg123 read a TAudioStream instead of a file. OpenStreamReader installs ReadStreamBytes
 * and SeekStream as the handle's reader and opens the handle with the cursor as their shared
 * state, so every read and seek moves cursor.Pos. Stream failures become errno plus -1, the form
 * libmpg123's reader expects. ReadEveryFrame only sets decoding flags and is called apart from
 * opening.
 */
#include "StreamReader.h"

#include <mpg123.h>

#include <cerrno>
#include <cstdio>

#include "AudioStream.h"
#include "Mp3Error.h"

namespace {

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
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    // SEEK_END counts from Size(): offset -10 on a 100-byte stream gives 90. A position past the
    // end is not refused here.
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? cursor->Pos : cursor->Stream->Size();
    const std::int64_t pos = base + offset;
    if (pos < 0) {
        errno = EINVAL;
        return -1;
    }
    cursor->Pos = pos;
    return static_cast<off_t>(pos);
}

} // namespace

void ReadEveryFrame(mpg123_handle* handle)
{
    mpg123_param(handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_NO_FRANKENSTEIN | MPG123_IGNORE_STREAMLENGTH, 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(handle, MPG123_RESYNC_LIMIT, -1, 0);
}

int OpenStreamReader(mpg123_handle* handle, TStreamCursor& cursor)
{
    // Reset so each open starts at byte 0, even when a cursor is reused.
    cursor.Pos = 0;
    int result = mpg123_replace_reader_handle(handle, ReadStreamBytes, SeekStream, nullptr);
    if (result == MPG123_OK)
        result = mpg123_open_handle(handle, &cursor);
    return result;
}
