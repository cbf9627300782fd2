#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "JoinPlan.h"

// A join of a fixture's sample ranges, written with the engine and judged by libmpg123's
// gapless decoding against the kept ranges of the source's own decode.
struct TJoinVerdict {
    bool Written = false;
    std::int64_t Samples = 0;  // decoded from the join
    std::int64_t Expected = 0; // the kept ranges' samples
    int MaxOutside = 0;        // largest difference outside the seams' windows
    double WorstSnr = 1e9;     // signal to error inside them (dB)
    std::vector<double> Snrs;  // per window
    // The longest run of samples inside them that decodes to silence (every channel within
    // 1 of zero) where the source has sound.
    std::int64_t LongestSilence = 0;
    bool MusicCrcRight = false; // the LAME extension's CRC of the audio frames
    TJoinPlan Plan;
};

TJoinVerdict JudgeJoin(const std::string& source, const std::vector<TSampleRange>& ranges, const std::string& output);

// What a fixture's join needs to know of it.
struct TFixtureFacts {
    int SamplesPerFrame = 0;
    std::int64_t RawStart = 0;
    std::int64_t Samples = 0;
    std::int64_t LargestReachFrame = 0; // the audio frame with the largest main_data_begin
};
TFixtureFacts FactsOf(const std::string& source);
