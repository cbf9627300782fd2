// Prints how long the loudness envelope of one file takes: wall and processor time of whole
// runs, and when the first partial envelope arrives.
// Usage: envelope_bench file.mp3 [columns] [runs]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "LoudnessEnvelope.h"

namespace {

// Gives the processor time used by the whole process so far, in seconds. The difference between
// two calls is a run's processor time over all its threads.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.mp3 [columns] [runs]\n", argv[0]);
        return 2;
    }
    const int columns = argc > 2 ? std::atoi(argv[2]) : 433;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    // best starts at 1e9 seconds so that the first run's wall time always replaces it.
    double best = 1e9, total = 0, cpuTotal = 0, firstReport = 0;
    for (int run = 0; run < runs; ++run) {
        std::atomic<bool> cancel{false};
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        // -1 marks that no partial envelope has arrived yet in this run.
        double first = -1;
        const TLoudnessEnvelope envelope =
            ComputeLoudnessEnvelope(argv[1], columns, cancel, [&](const TLoudnessEnvelope&) {
                if (first < 0)
                    first = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An incomplete envelope stops the benchmark with exit code 1 instead of counting the
        // partial run.
        if (!envelope.Complete) {
            std::fprintf(stderr, "envelope incomplete: %s\n", envelope.Error.c_str());
            return 1;
        }
        best = wall < best ? wall : best;
        total += wall;
        // Measured after the check above, so only complete runs add processor time.
        cpuTotal += CpuSeconds() - cpuStart;
        firstReport += first;
    }
    std::printf("envelope of %d columns, %d runs: wall mean %.3f s, best %.3f s; processor %.3f s; "
                "first partial after %.3f s\n",
                columns, runs, total / runs, best, cpuTotal / runs, firstReport / runs);
    return 0;
}
