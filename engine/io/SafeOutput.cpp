#include "SafeOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "BlockAlignment.h"
#include "FileErrorText.h"
#include "FileReader.h"
#include "Mp3Error.h"
#include "TempLeftovers.h"

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr std::int64_t CopyBlock = 1024 * 1024;
constexpr std::int64_t ShareBlock = 16 * 1024 * 1024;
// Written bytes are handed to the disk a stretch at a time while the rest is still being
// written, so that the flush before the file is put in place waits for little more than
// the last stretch.
constexpr std::int64_t WritebackStretch = 1024 * 1024;

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a plain new file gets: read and write for all, less the process's umask.
mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The errors of an O_TMPFILE open that mean the file system (or the kernel) has no unnamed
// files, rather than that the folder is missing or not writable.
bool NoUnnamedFiles(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Replacing a symbolic link replaces the file it points to, as writing to it would.
std::string ResolvedTarget(const std::string& outputName)
{
    struct stat st {};
    if (::lstat(outputName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(outputName.c_str(), resolved) != nullptr)
            return resolved;
    }
    return outputName;
}

} // namespace

TSafeOutput::~TSafeOutput()
{
    Discard();
}

void TSafeOutput::Discard()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (!FCommitted && !FTempName.empty())
        ::unlink(FTempName.c_str());
    FTempName.clear();
    FCleanup.Release();
}

int TSafeOutput::OpenUnnamed(const std::string& folder)
{
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

int TSafeOutput::OpenNamed()
{
    const std::string folder = FolderOf(FTarget);
    std::string pattern = TempPattern(folder, BaseOf(FTarget));
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        FTempName = name.data();
        FCleanup.Watch(FTempName.c_str());
        // Held until the file is closed, however the process ends: a later save sees from
        // it that the file is still being written.
        ::flock(fd, LOCK_EX | LOCK_NB);
        // Only a kill leaves such a file behind (see TempLeftovers.h); one from an earlier
        // save into this folder goes now.
        RemoveTempLeftovers(folder);
    }
    return fd;
}

TSaveResult TSafeOutput::Create(const std::string& outputName, dev_t sourceDevice, ino_t sourceInode,
                                bool replace)
{
    FReplace = replace;
    using enum TSaveRefusal;
    if (outputName.empty() || outputName.back() == '/')
        return TSaveResult::Refused(OutputIsFolder, outputName);
    FTarget = ResolvedTarget(outputName);
    struct stat st {};
    const bool replacing = ::stat(FTarget.c_str(), &st) == 0;
    if (replacing) {
        if (st.st_dev == sourceDevice && st.st_ino == sourceInode)
            return TSaveResult::Refused(OutputIsSource, outputName);
        // Only a regular file is replaced, and only one we may write to, as when it
        // would be opened for writing.
        if (S_ISDIR(st.st_mode))
            return TSaveResult::Refused(OutputIsFolder, outputName);
        if (!S_ISREG(st.st_mode))
            return TSaveResult::Refused(OutputNotRegularFile, outputName);
        if (!replace)
            return TSaveResult::Refused(OutputExists, outputName);
        if (::access(FTarget.c_str(), W_OK) != 0)
            return TSaveResult::Refused(OutputNotWritable, outputName, errno);
    }
    const std::string folder = FolderOf(FTarget);
    FFd = -1;
    int err = 0;
    if (FKind == TTemporary::Unnamed) {
        FFd = OpenUnnamed(folder);
        if (FFd < 0 && !NoUnnamedFiles(errno))
            err = errno;
    }
    if (FFd < 0 && err == 0) {
        FFd = OpenNamed();
        if (FFd < 0)
            err = errno;
    }
    if (FFd < 0) {
        if (err == ENOENT || err == ENOTDIR)
            return TSaveResult::Refused(FolderMissing, outputName, err, folder);
        return TSaveResult::Refused(FolderNotWritable, outputName, err);
    }
    // The group first: changing it may clear bits the mode then sets again. Either may be
    // refused (another user's group): the file then has ours, as a new file would.
    if (replacing && ::fchown(FFd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // kept as the folder gives it
    }
    ::fchmod(FFd, replacing ? (st.st_mode & 0777) : NewFileMode());
    FBuffer.reserve(BufferSize);
    return {};
}

void TSafeOutput::Write(const void* data, std::size_t n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    if (FBuffer.size() + n > BufferSize)
        Flush();
    if (n >= BufferSize) {
        // Straight from the caller's bytes: a big tag is not copied once more.
        WriteOut(p, n);
        return;
    }
    FBuffer.insert(FBuffer.end(), p, p + n);
}

bool TSafeOutput::CopyFrom(TFileReader& source, std::int64_t pos, std::int64_t n)
{
    if (FCopyRoute)
        return FCopyRoute(source, pos, n);
    Flush();
    const std::int64_t end = pos + n;
    if (FSharing && n > 0 && AlignmentPadding(pos, FWritten, BlockSize()) == 0) {
        const std::int64_t block = BlockSize();
        const std::int64_t from = (pos + block - 1) / block * block;
        std::int64_t to = end / block * block;
        // A run to the source's end shares its last block too, though the file ends inside it.
        struct stat st {};
        if (::fstat(source.Descriptor(), &st) == 0 && end == st.st_size)
            to = end;
        if (from < to) {
            if (!CopyStretch(source, pos, from - pos))
                return false;
            Flush();
            pos = from + Share(source, from, to - from);
        }
    }
    return CopyStretch(source, pos, end - pos);
}

bool TSafeOutput::CopyStretch(TFileReader& source, std::int64_t pos, std::int64_t n)
{
    off_t in = pos;
    while (n > 0) {
        source.AboutToRead(in, n);
        // A block at a time, so that a stop asked for is seen soon.
        const ssize_t put = ::copy_file_range(source.Descriptor(), &in, FFd, nullptr,
                                              static_cast<std::size_t>(std::min(n, CopyBlock)), 0);
        if (put > 0) {
            n -= put;
            Advanced(put);
            continue;
        }
        if (put == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            const int err = errno;
            Discard();
            throw FileError(TMp3Failure::WriteFile, FTarget, err);
        }
        // Where the kernel cannot copy between these files, through the buffer.
        std::vector<unsigned char> chunk(BufferSize);
        while (n > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, BufferSize));
            const std::size_t got = source.ReadAt(in, chunk.data(), want);
            Write(chunk.data(), got);
            if (got < want)
                return false;
            in += static_cast<off_t>(got);
            n -= static_cast<std::int64_t>(got);
        }
    }
    return true;
}

std::int64_t TSafeOutput::Share(TFileReader& source, std::int64_t pos, std::int64_t n)
{
    // A step is many blocks: sharing costs no bytes, only the file system's bookkeeping.
    const std::int64_t step = std::max<std::int64_t>(ShareBlock / BlockSize(), 1) * BlockSize();
    std::int64_t done = 0;
    while (done < n) {
        const std::int64_t length = std::min(n - done, step);
        source.AboutToRead(pos + done, length);
        file_clone_range range {};
        range.src_fd = source.Descriptor();
        range.src_offset = static_cast<std::uint64_t>(pos + done);
        range.src_length = static_cast<std::uint64_t>(length);
        range.dest_offset = static_cast<std::uint64_t>(FWritten);
        if (::ioctl(FFd, FICLONERANGE, &range) != 0) {
            if (errno == EINTR)
                continue;
            // Not on this file system, not between these files, or not now: copied instead,
            // where a failure that matters is met again and reported.
            FSharing = false;
            break;
        }
        // The shared blocks leave the file's offset where it was; what follows goes after them.
        if (::lseek(FFd, FWritten + length, SEEK_SET) < 0) {
            const int err = errno;
            Discard();
            throw FileError(TMp3Failure::WriteFile, FTarget, err);
        }
        done += length;
        FShared += length;
        Advanced(length);
    }
    return done;
}

std::int64_t TSafeOutput::BlockSize()
{
    if (FBlockSize == 0) {
        struct statfs fs {};
        struct stat st {};
        if (::fstatfs(FFd, &fs) == 0 && fs.f_bsize > 0)
            FBlockSize = fs.f_bsize;
        else if (::fstat(FFd, &st) == 0 && st.st_blksize > 0)
            FBlockSize = st.st_blksize;
        else
            FBlockSize = 1;
    }
    return FBlockSize;
}

void TSafeOutput::Advanced(std::int64_t bytes)
{
    FWritten += bytes;
    if (FWritten - FWrittenBack >= WritebackStretch) {
        // Only a start: Commit's fsync still waits for every byte. A refusal changes nothing.
        ::sync_file_range(FFd, FWrittenBack, FWritten - FWrittenBack, SYNC_FILE_RANGE_WRITE);
        FWrittenBack = FWritten;
    }
    // A stop leaves through the destructor, which discards the file.
    if (FProgress)
        FProgress->Reach(FWritten);
}

void TSafeOutput::Flush()
{
    WriteOut(FBuffer.data(), FBuffer.size());
    FBuffer.clear();
}

void TSafeOutput::WriteOut(const unsigned char* data, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        ssize_t put = ::write(FFd, data + done, n - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            Discard();
            throw FileError(TMp3Failure::WriteFile, FTarget, err);
        }
        done += static_cast<std::size_t>(put);
    }
    Advanced(static_cast<std::int64_t>(done));
}

// Gives the existing file temp the name target; over an existing one only when replace.
// Where the file system has no RENAME_NOREPLACE a link does it (a link cannot replace), and
// where it has no links either the name is first taken with O_EXCL, so that the rename
// then replaces only that empty file of our own. The system's error number, or 0.
static int MoveIntoPlace(const std::string& temp, const std::string& target, bool replace)
{
    if (replace)
        return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    const int held = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (held < 0)
        return errno;
    ::close(held);
    if (::rename(temp.c_str(), target.c_str()) == 0)
        return 0;
    const int err = errno;
    ::unlink(target.c_str());
    return err;
}

// Links the open unnamed file into its folder under a temporary name (see TempPattern).
int TSafeOutput::LinkUnderTempName()
{
    const std::string self = "/proc/self/fd/" + std::to_string(FFd);
    std::mt19937 random(std::random_device{}());
    const std::string pattern = TempPattern(FolderOf(FTarget), BaseOf(FTarget));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        for (std::size_t i = name.size() - 6; i < name.size(); ++i)
            name[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        FTempName = name;
        FCleanup.Watch(FTempName.c_str());
        return 0;
    }
    return EEXIST;
}

// Gives the new file the output's name; returns the system's error number when it cannot
// (EEXIST: the name is taken and Create was not asked to replace it). A link cannot
// replace a file: over an existing output the unnamed file is linked under a temporary
// name first and renamed over it.
int TSafeOutput::PutInPlace()
{
    if (FTempName.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(FFd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST || !FReplace)
            return errno;
        if (const int err = LinkUnderTempName(); err != 0)
            return err;
    }
    return MoveIntoPlace(FTempName, FTarget, FReplace);
}

void TSafeOutput::Settle()
{
    Flush();
    FBuffer = {};
}

void TSafeOutput::Park()
{
    Flush();
    int err = 0;
    if (!FSyncLater && ::fsync(FFd) != 0 && errno != EINVAL)
        err = errno;
    if (err == 0 && FTempName.empty())
        err = LinkUnderTempName();
    if (::close(FFd) != 0 && err == 0)
        err = errno;
    FFd = -1;
    if (err != 0) {
        Discard();
        throw FileError(TMp3Failure::WriteFile, FTarget, err);
    }
    FBuffer = {};
}

TSaveResult TSafeOutput::Commit()
{
    int err = 0;
    if (FFd >= 0) {
        Flush();
        // A file system that cannot sync at all (EINVAL) is no reason to lose the save.
        if (!FSyncLater && ::fsync(FFd) != 0 && errno != EINVAL)
            err = errno;
    }
    if (err == 0)
        err = PutInPlace();
    if (FFd >= 0 && ::close(FFd) != 0 && err == 0)
        err = errno;
    FFd = -1;
    if (err != 0) {
        Discard();
        return err == EEXIST && !FReplace ? TSaveResult::Refused(TSaveRefusal::OutputExists, FTarget)
                                          : TSaveResult::Refused(TSaveRefusal::CommitFailed, FTarget, err);
    }
    FCommitted = true;
    FTempName.clear();
    FCleanup.Release();
    // Make the new name itself durable; a failure here loses nothing already written.
    if (FSyncLater)
        return {};
    int dir = ::open(FolderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void SyncFolder(const std::string& folder)
{
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    // One flush of the whole file system: its journal commits every file at once.
    ::syncfs(dir);
    ::fsync(dir);
    ::close(dir);
}
