#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileIdentity.h"
#include "FileReader.h"

// The audio frames of a file as one stream of bytes: exactly the frames a cut of the whole
// file copies, in order, with the tags, the junk and damaged stretches between them and the
// encoder's header frames left out. A decoder reading it starts at the frame the analysis
// starts at and never has to search through junk itself.
class TAudioStream {
public:
    // Reads the file through once. Throws EMp3Error when it cannot be read, or when it holds
    // no audio frame (its text then tells whether it is no MP3 at all or only a header frame).
    explicit TAudioStream(const std::string& path);

    // Bytes in the stream and frames in them.
    std::int64_t Size() const { return FSize; }
    std::int64_t Frames() const { return FFrames; }
    const TFileIdentity& Identity() const { return FReader.Identity(); }

    // Reads up to n bytes at the stream position pos; fewer only at the end. Throws
    // EMp3Error when the system fails to read.
    std::size_t ReadAt(std::int64_t pos, void* dst, std::size_t n);

private:
    struct TRun {
        std::int64_t StreamPos = 0; // where the stretch begins in the stream
        std::int64_t FilePos = 0;   // and in the file
        std::int64_t Length = 0;
    };

    TFileReader FReader;
    std::vector<TRun> FRuns; // by StreamPos, ascending
    std::int64_t FSize = 0;
    std::int64_t FFrames = 0;
};
