#include "TempLeftovers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view Marker = ".tessary-";
constexpr std::size_t UniqueTail = 7; // ".XXXXXX"

// The writer's process id in a name made by TempPattern; 0 when it is no such name.
pid_t WriterOf(std::string_view name)
{
    if (name.size() < 1 + Marker.size() + 1 + UniqueTail || name[0] != '.'
        || name[name.size() - UniqueTail] != '.')
        return 0;
    name.remove_suffix(UniqueTail);
    const std::size_t marker = name.rfind(Marker);
    if (marker == std::string_view::npos || marker < 1)
        return 0;
    const std::string_view digits = name.substr(marker + Marker.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::atol(std::string(digits).c_str()));
}

bool ProcessGone(pid_t pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the leftover name in the folder open as dir when it is provably one.
void RemoveIfLeftover(int dir, const char* name)
{
    if (!ProcessGone(WriterOf(name)))
        return;
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {}, named {};
    // A writer still alive (another process with the same id on another machine sharing the
    // folder, say) holds the lock.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        ::unlinkat(dir, name, 0);
    ::close(fd);
}

} // namespace

std::string TempPattern(const std::string& folder, const std::string& name)
{
    // Short enough that a name near the length limit still leaves room.
    return (folder == "/" ? "" : folder) + "/." + name.substr(0, 200) + std::string(Marker)
        + std::to_string(::getpid()) + ".XXXXXX";
}

void RemoveTempLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] == '.')
            RemoveIfLeftover(::dirfd(dir), entry->d_name);
    ::closedir(dir);
}

void RemoveTempLeftoversOnce(const std::string& folder)
{
    static std::mutex lock;
    static std::set<std::string> done;
    {
        std::lock_guard guard(lock);
        if (!done.insert(folder).second)
            return;
    }
    RemoveTempLeftovers(folder);
}
