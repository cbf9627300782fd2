#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "SilenceFinder.h"
#include "TimeRange.h"

// How the split command finds its pieces: exactly one way is given.
enum class TSplitBy { None, At, Every, Cue, Silence };

struct TSplitArgs {
    TSplitBy By = TSplitBy::None;
    std::vector<TMilliseconds> At; // --at, as given (checked against each file later)
    TMilliseconds Every = 0;
    std::string CueFile;
    TSilenceSettings Silence;
    std::string OutputDir;
    std::string NameTemplate; // empty: the plan's default
    std::size_t MaxPieces = 10000;
};

// What the join command keeps (a range as given is A-B, either side may be left out: from
// the start, to the end): the ranges of --keep, or everything but those of --remove.
struct TJoinArgs {
    std::vector<TTimeRange> Ranges;
    bool Remove = false;
};
