#include "FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "FileErrorText.h"
#include "Mp3Error.h"

namespace {
constexpr std::size_t BufferSize = 256 * 1024;
// A refill keeps this much before the position, so that the frame walk's look ahead at
// the next header and its step back to the byte after the last one stay in the buffer.
constexpr std::int64_t KeepBehind = 8 * 1024;

TFileReader::TReadHook& ReadHook()
{
    static TFileReader::TReadHook hook;
    return hook;
}
}

void TFileReader::SetReadHook(TReadHook hook)
{
    ReadHook() = std::move(hook);
}

void TFileReader::AboutToRead(std::int64_t pos, std::int64_t n) const
{
    if (ReadHook())
        ReadHook()(FPath, pos, n);
}

TFileReader::TFileReader(const std::string& path)
    : FPath(path)
{
    // O_NONBLOCK keeps a FIFO from hanging the open; only regular files are read.
    FFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (FFd < 0)
        throw FileError(TMp3Failure::OpenFile, path, errno);
    struct stat st {};
    int err = 0;
    if (::fstat(FFd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode)) {
        // A pipe or a device could block or change under us.
        ::close(FFd);
        throw FileError(TMp3Failure::NotRegularFile, path, "Not a regular file");
    }
    if (err != 0) {
        ::close(FFd);
        throw FileError(TMp3Failure::OpenFile, path, err);
    }
    FSize = st.st_size;
    FIdentity = IdentityOf(FFd);
    FBuffer.resize(BufferSize);
}

TFileReader::~TFileReader()
{
    if (FFd >= 0)
        ::close(FFd);
}

std::size_t TFileReader::Fill(std::int64_t pos)
{
    if (pos >= FBufferPos && pos < FBufferPos + static_cast<std::int64_t>(FBufferLen))
        return FBufferLen - static_cast<std::size_t>(pos - FBufferPos);
    FBufferPos = std::max<std::int64_t>(0, pos - KeepBehind);
    FBufferLen = 0;
    AboutToRead(FBufferPos, static_cast<std::int64_t>(FBuffer.size()));
    while (FBufferLen < FBuffer.size()) {
        ssize_t got = ::pread(FFd, FBuffer.data() + FBufferLen, FBuffer.size() - FBufferLen,
                              FBufferPos + static_cast<std::int64_t>(FBufferLen));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            FBufferLen = 0;
            throw FileError(TMp3Failure::ReadFile, FPath, err);
        }
        if (got == 0)
            break;
        FBufferLen += static_cast<std::size_t>(got);
    }
    const std::int64_t end = FBufferPos + static_cast<std::int64_t>(FBufferLen);
    if (FWatch)
        FWatch(end);
    return pos < end ? static_cast<std::size_t>(end - pos) : 0;
}

std::size_t TFileReader::ReadAt(std::int64_t pos, void* dst, std::size_t n)
{
    auto* out = static_cast<unsigned char*>(dst);
    std::size_t done = 0;
    while (done < n && pos >= 0) {
        std::int64_t at = pos + static_cast<std::int64_t>(done);
        std::size_t avail = Fill(at);
        if (avail == 0)
            break;
        std::size_t take = std::min(avail, n - done);
        std::memcpy(out + done, FBuffer.data() + (at - FBufferPos), take);
        done += take;
    }
    return done;
}

std::int64_t TFileReader::CountRun(std::int64_t pos, std::uint8_t value)
{
    // Each byte equals the one before it: compared a block at a time against the buffer one
    // byte back (memcmp runs wide); the block that differs is then searched byte by byte.
    constexpr std::size_t Block = 4096;
    std::int64_t count = 0;
    while (true) {
        const std::int64_t at = pos + count;
        const std::size_t avail = Fill(at);
        const unsigned char* p = FBuffer.data() + (at - FBufferPos);
        if (avail == 0 || p[0] != value)
            return count;
        for (std::size_t done = 1; done < avail;) {
            const std::size_t block = std::min(avail - done, Block);
            if (std::memcmp(p + done, p + done - 1, block) != 0) {
                const unsigned char* other =
                    std::find_if(p + done, p + done + block, [value](unsigned char c) { return c != value; });
                return count + (other - p);
            }
            done += block;
        }
        count += static_cast<std::int64_t>(avail);
    }
}

std::int64_t TFileReader::FindEither(std::int64_t pos, std::int64_t limit, std::uint8_t a, std::uint8_t b)
{
    while (pos < limit) {
        const std::size_t avail = Fill(pos);
        if (avail == 0)
            return limit;
        const auto window = static_cast<std::size_t>(std::min<std::int64_t>(avail, limit - pos));
        const unsigned char* p = FBuffer.data() + (pos - FBufferPos);
        // Two passes of memchr beat one byte loop by far; the second needs to look only
        // before the first's hit.
        const auto* hit = static_cast<const unsigned char*>(std::memchr(p, a, window));
        const std::size_t before = hit ? static_cast<std::size_t>(hit - p) : window;
        if (a != b)
            if (const auto* other = static_cast<const unsigned char*>(std::memchr(p, b, before)))
                hit = other;
        if (hit)
            return pos + (hit - p);
        pos += static_cast<std::int64_t>(window);
    }
    return limit;
}
