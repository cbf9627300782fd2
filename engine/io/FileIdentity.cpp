/*
 * Reads a file's identity through stat, by descriptor or by path. A failed call yields the default
 * identity, whose Size of -1 marks that no file was found.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

namespace {

TFileIdentity FromStat(const struct stat& st)
{
    TFileIdentity id;
    id.Device = st.st_dev;
    id.Inode = st.st_ino;
    id.Size = st.st_size;
    id.ModifiedSec = st.st_mtim.tv_sec;
    id.ModifiedNsec = st.st_mtim.tv_nsec;
    return id;
}

} // namespace

TFileIdentity IdentityOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? FromStat(st) : TFileIdentity{};
}

TFileIdentity IdentityOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? FromStat(st) : TFileIdentity{};
}

bool IsSameExistingFile(const std::string& a, const std::string& b)
{
    const TFileIdentity ia = IdentityOf(a);
    const TFileIdentity ib = IdentityOf(b);
    // The Size checks come first: two failed lookups both give device 0 and inode 0, so SameFile
    // alone would match them.
    return ia.Size >= 0 && ib.Size >= 0 && ia.SameFile(ib);
}
