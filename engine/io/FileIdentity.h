#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>

// What tells one version of a file from another without reading it: the file itself
// (device and inode), its size and when its contents last changed. A file replaced by
// another of the same size, or rewritten in place, differs in one of them.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::int64_t Size = -1;
    std::int64_t ModifiedSec = 0;
    std::int64_t ModifiedNsec = 0;

    bool SameFile(const TFileIdentity& other) const
    {
        return Device == other.Device && Inode == other.Inode;
    }
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of an open file; Size -1 when the system cannot tell.
TFileIdentity IdentityOf(int fd);
// The identity of the file a path names now (following links); Size -1 when there is none.
TFileIdentity IdentityOf(const std::string& path);

// True when both paths exist and name one file (same device and inode), however they are
// spelled: another path form, a symbolic or a hard link.
bool IsSameExistingFile(const std::string& a, const std::string& b);
