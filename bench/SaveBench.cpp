// Times the exact cut as the window saves it: the file analysed once, as on opening, then
// the same cut request carried out again and again, each into a new file (removed after).
// What the command line adds to this is its start and the analysis.
// Usage: save_bench file.mp3 startMs endMs output [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "CutRequest.h"
#include "Mp3Analysis.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s file.mp3 startMs endMs output [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 5;
    const TMp3Analysis analysis = AnalyseMp3File(argv[1]);
    const TId3v2Source id3v2 = TId3v2Source::FromFile(argv[1]);
    TCutRequest request;
    request.Source = argv[1];
    request.Ranges = {{std::atoll(argv[2]), std::atoll(argv[3])}};
    request.Tags.ID3v1 = false;
    request.Tags.Id3v2 = false;
    request.Output = argv[4];

    double best = 1e9, total = 0;
    for (int run = 0; run < runs; ++run) {
        ::unlink(argv[4]);
        const auto start = std::chrono::steady_clock::now();
        const TCutOutcome outcome = CarryOutCut(request, analysis, id3v2);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!outcome.Saved.Saved()) {
            std::fprintf(stderr, "save_bench: the cut was refused\n");
            return 1;
        }
        best = std::min(best, ms);
        total += ms;
    }
    ::unlink(argv[4]);
    std::printf("%.1f %.1f\n", total / runs, best);
    return 0;
}
