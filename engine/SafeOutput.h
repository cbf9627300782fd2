#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "SaveResult.h"

class TFileReader;

// A new file written beside its final name and put in place only when complete: the
// bytes go to a uniquely named temporary file in the output's folder, which Commit
// flushes to disk and renames over the output. Until then (or when anything fails) an
// existing file of that name stays as it was, and the temporary file is removed.
class TSafeOutput {
public:
    TSafeOutput() = default;
    ~TSafeOutput();
    TSafeOutput(const TSafeOutput&) = delete;
    TSafeOutput& operator=(const TSafeOutput&) = delete;

    // A refusal when the output cannot be created: it is the file with the given identity
    // (another spelling, a symbolic or a hard link of the source), it names something other
    // than a regular file, an existing file we may not write, or its folder is missing or
    // not writable.
    TSaveResult Create(const std::string& outputName, dev_t sourceDevice, ino_t sourceInode);

    // Throws EMp3Error naming the output and the system's reason.
    void Write(const void* data, std::size_t n);
    // Copies n bytes of source from pos on. The kernel copies them where it can, so that
    // long runs of frames never pass through the program. False when the source ends first.
    bool CopyFrom(TFileReader& source, std::int64_t pos, std::int64_t n);
    void Commit();

private:
    void Flush();
    void Discard();

    std::string FTarget;
    std::string FTempName;
    int FFd = -1;
    bool FCommitted = false;
    std::vector<unsigned char> FBuffer;
};
