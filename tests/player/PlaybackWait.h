#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

// Polls until the condition holds or the time is up; true when it held. Waits are generous:
// they bound a failure, they do not time the player.
template <typename TCondition>
bool WaitFor(TCondition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(30000))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The clock taken just before Play: the sound cannot be further on than the time since then.
// SDL's dummy driver sleeps whole milliseconds per buffer (23 ms for 23.2 ms of sound), so it
// gains up to 1 % on the clock; a busy machine only makes it fall behind. Bounds taken from
// this hold however the threads are scheduled.
class TPlayClock {
public:
    TPlayClock() : FBefore(std::chrono::steady_clock::now()) {}

    std::int64_t ElapsedMs() const
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now() - FBefore).count();
    }
    // The furthest a play that began at start can have got by now.
    std::int64_t Furthest(std::int64_t start) const { return start + ElapsedMs() * 102 / 100 + 2; }
    // Whether a range of rangeMs played since the clock was taken can be over by now: a check
    // that it still plays holds only until then (ask the player first, then this).
    bool CanBeOver(std::int64_t rangeMs) const { return Furthest(0) >= rangeMs; }

private:
    std::chrono::steady_clock::time_point FBefore;
};
