#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AudioRuns.h"
#include "FileIdentity.h"
#include "FileReader.h"

// The audio frames of a file as one stream of bytes: exactly the frames a cut of the whole
// file copies, in order, with the tags, the junk and damaged stretches between them and the
// encoder's header frames left out. A decoder reading it starts at the frame the analysis
// starts at and never has to search through junk itself.
class TAudioStream {
public:
    // Takes the stretches the analysis of this very file found, when it is unchanged since;
    // else reads the file through once. Throws EMp3Error when it cannot be read, or when it
    // holds no audio frame (its text then tells whether it is no MP3 at all or only a
    // header frame).
    explicit TAudioStream(const std::string& path);

    // Bytes in the stream and frames in them.
    std::int64_t Size() const { return FRuns.Size(); }
    std::int64_t Frames() const { return FRuns.Frames(); }
    const TFileIdentity& Identity() const { return FReader.Identity(); }

    // Reads up to n bytes at the stream position pos; fewer only at the end. Throws
    // EMp3Error when the system fails to read.
    std::size_t ReadAt(std::int64_t pos, void* dst, std::size_t n);

private:
    TFileReader FReader;
    TAudioRuns FRuns;
};
