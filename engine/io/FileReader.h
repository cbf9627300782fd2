#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "FileIdentity.h"

// Reads a file read-only through one window buffer, addressed by 64-bit positions; the
// file is never loaded whole. Reads past the end are short, never errors.
class TFileReader {
public:
    // Throws EMp3Error "Cannot open file "<path>". <reason>".
    explicit TFileReader(const std::string& path);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    std::int64_t Size() const { return FSize; }
    dev_t Device() const { return FIdentity.Device; }
    ino_t Inode() const { return FIdentity.Inode; }
    // The file as it was opened.
    const TFileIdentity& Identity() const { return FIdentity; }
    int Descriptor() const { return FFd; }

    // Copies up to n bytes at pos into dst; returns how many were there.
    // Throws EMp3Error when the system fails to read.
    std::size_t ReadAt(std::int64_t pos, void* dst, std::size_t n);

    // Number of bytes equal to value from pos on, stopping at the first other byte or the end.
    std::int64_t CountRun(std::int64_t pos, std::uint8_t value);
    std::int64_t CountZeros(std::int64_t pos) { return CountRun(pos, 0); }

    // Called with the position each read from the system ends at (a window of the buffer
    // at a time): a long job's report of how far it has come, or its check for a stop.
    void WatchReads(std::function<void(std::int64_t end)> watch) { FWatch = std::move(watch); }

    // The first position from pos on and below limit that holds byte a or byte b, or limit
    // when there is none. Scans the buffer a window at a time, never a call per byte.
    std::int64_t FindEither(std::int64_t pos, std::int64_t limit, std::uint8_t a, std::uint8_t b);

    // Called before the file itself is read: n bytes from pos on (by this reader, or by a
    // copy straight from its descriptor).
    void AboutToRead(std::int64_t pos, std::int64_t n) const;

    // Stands in for another program changing a file while it is read: tests set a hook
    // that every reader calls with its path and the bytes it is about to read.
    using TReadHook = std::function<void(const std::string& path, std::int64_t pos, std::int64_t n)>;
    static void SetReadHook(TReadHook hook);

private:
    // Makes the buffer hold pos; returns the bytes available from pos in it.
    std::size_t Fill(std::int64_t pos);

    std::string FPath;
    int FFd = -1;
    std::int64_t FSize = 0;
    TFileIdentity FIdentity;
    std::vector<unsigned char> FBuffer;
    std::int64_t FBufferPos = 0;
    std::size_t FBufferLen = 0;
    std::function<void(std::int64_t)> FWatch;
};
