#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A file as libmpg123 plays it with gapless decoding and without a full scan.
struct TGaplessDecode {
    bool Opened = false;
    long Rate = 0;
    int Channels = 0;
    std::int64_t ReportedLength = -1; // samples, as libmpg123 says before decoding
    std::vector<std::int16_t> Samples; // interleaved

    std::int64_t Frames() const { return Channels ? static_cast<std::int64_t>(Samples.size()) / Channels : 0; }
};

TGaplessDecode DecodeGapless(const std::string& path);
