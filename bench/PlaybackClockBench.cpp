// How closely the preview's position follows the wall clock: plays a range through SDL's
// dummy driver several times, polls the position every 5 ms and prints how far it ran ahead
// of and behind the clock. Timing that the player tests may not assert (they run on loaded
// machines) is measured here.
// Usage: playback_clock_bench FILE.mp3 [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Mpg123Player.h"

int main(int argc, char** argv)
{
    using namespace std::chrono;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.mp3 [runs]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    TMpg123Player player;
    player.SetFileName(argv[1]);
    player.Open();
    const TMilliseconds start = 0, end = std::min<TMilliseconds>(player.Length(), 2500);
    std::printf("range 0 to %lld ms, %d runs, position polled every 5 ms\n",
                static_cast<long long>(end), runs);
    std::printf("%-6s %-14s %-14s %-16s %s\n", "run", "ahead max ms", "behind max ms",
                "stop late by ms", "polls");
    for (int run = 1; run <= runs; ++run) {
        const auto before = steady_clock::now();
        player.SetPosition(start);
        player.SetEndPos(end);
        player.Play();
        long long ahead = 0, behind = 0;
        int polls = 0;
        while (player.Mode() == TPlayerMode::Playing) {
            const TMilliseconds position = player.Position();
            const long long clock = duration_cast<milliseconds>(steady_clock::now() - before).count();
            ahead = std::max(ahead, static_cast<long long>(position - start) - clock);
            behind = std::max(behind, clock - static_cast<long long>(position - start));
            ++polls;
            std::this_thread::sleep_for(milliseconds(5));
        }
        const long long took = duration_cast<milliseconds>(steady_clock::now() - before).count();
        std::printf("%-6d %-14lld %-14lld %-16lld %d\n", run, ahead, behind, took - (end - start), polls);
    }
    return 0;
}
