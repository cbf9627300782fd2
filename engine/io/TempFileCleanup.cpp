#include "TempFileCleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int Slots = 16;
constexpr std::size_t NameRoom = 4096;

// The handler reads these without locks: a slot's name is complete before its flag is set
// and the flag is cleared before the name changes.
char Names[Slots][NameRoom];
std::atomic<bool> InUse[Slots];

std::mutex Lock; // guards taking and releasing slots and the handlers, never the handler
int Watched = 0;
struct sigaction OldInt {}, OldTerm {};

extern "C" void OnEndSignal(int sig)
{
    for (int i = 0; i < Slots; ++i)
        if (InUse[i].load())
            ::unlink(Names[i]);
    // End as the signal would have: default action, raised again once this returns.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

bool LeftToDefault(int sig)
{
    struct sigaction current {};
    return ::sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
        && current.sa_handler == SIG_DFL;
}

void Install()
{
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    if (LeftToDefault(SIGINT))
        ::sigaction(SIGINT, &action, &OldInt);
    if (LeftToDefault(SIGTERM))
        ::sigaction(SIGTERM, &action, &OldTerm);
}

void Uninstall()
{
    // Put back what was there, but only where the handler is still ours.
    for (auto [sig, old] : {std::pair{SIGINT, &OldInt}, std::pair{SIGTERM, &OldTerm}}) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == OnEndSignal)
            ::sigaction(sig, old, nullptr);
    }
}

} // namespace

bool TTempFileCleanup::Watch(const char* path)
{
    Release();
    const std::size_t length = std::strlen(path);
    if (length >= NameRoom)
        return false;
    std::lock_guard guard(Lock);
    for (int i = 0; i < Slots; ++i) {
        if (InUse[i].load())
            continue;
        std::memcpy(Names[i], path, length + 1);
        InUse[i].store(true);
        FSlot = i;
        if (Watched++ == 0)
            Install();
        return true;
    }
    return false;
}

void TTempFileCleanup::Release()
{
    if (FSlot < 0)
        return;
    std::lock_guard guard(Lock);
    InUse[FSlot].store(false);
    FSlot = -1;
    if (--Watched == 0)
        Uninstall();
}
