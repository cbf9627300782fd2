#pragma once
#include <cstdint>

// A stretch of a source's gapless timeline, in samples: [First, End).
struct TSampleRange {
    std::int64_t First = 0;
    std::int64_t End = 0;

    std::int64_t Length() const { return End - First; }
    bool operator==(const TSampleRange&) const = default;
};
