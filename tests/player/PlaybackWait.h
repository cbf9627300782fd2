#pragma once
#include <chrono>
#include <thread>

// Polls until the condition holds or the time is up; true when it held. Waits are generous:
// they bound a failure, they do not time the player.
template <typename TCondition>
bool WaitFor(TCondition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
