// Prints how long the loudness of one file takes (its analysis and the EBU R128 measure of
// its decoded samples) beside plain libmpg123 decoding of the same file, best of runs.
// Usage: loudness_bench file.mp3 [runs]
#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FileLoudness.h"
#include "Mp3Analysis.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// libmpg123 reading the file itself, at its own format; the bytes decoded.
long long PlainDecode(const char* file)
{
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    long long samples = 0;
    if (mpg123_open(handle, file) == MPG123_OK) {
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            std::size_t got = 0;
            const int result = mpg123_read(handle, buffer.data(), buffer.size(), &got);
            samples += static_cast<long long>(got);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
    }
    mpg123_delete(handle);
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.mp3 [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    double bestDecode = 1e9, bestLoudness = 1e9;
    TLoudness loudness;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        if (PlainDecode(argv[1]) <= 0) {
            std::fprintf(stderr, "libmpg123 decoded nothing of %s\n", argv[1]);
            return 1;
        }
        const double decode = Seconds(start);
        start = std::chrono::steady_clock::now();
        const TMp3Analysis analysis = AnalyseMp3File(argv[1]);
        loudness = MeasureFileLoudness(argv[1], analysis.Timeline).Result();
        const double measure = Seconds(start);
        bestDecode = decode < bestDecode ? decode : bestDecode;
        bestLoudness = measure < bestLoudness ? measure : bestLoudness;
    }
    std::printf("%-36s %8.3f s\n", "libmpg123 decoding (plain)", bestDecode);
    std::printf("%-36s %8.3f s  (%.2fx the decoding; aim: at most 1.5x)\n", "loudness (analysis and R128)",
                bestLoudness, bestLoudness / bestDecode);
    std::printf("%-36s %.2f LUFS, range %.2f LU, true peak %.2f dBTP\n", "measured", loudness.IntegratedLufs,
                loudness.RangeLu, loudness.TruePeakDb());
    return 0;
}
