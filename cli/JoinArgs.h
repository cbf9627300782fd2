#pragma once
#include <optional>
#include <string>
#include <vector>

#include "TimeRange.h"


// What the join command keeps (a range as given is A-B, either side may be left out: from
// the start, to the end): the ranges of --keep, or everything but those of --remove.
struct TJoinArgs {
    std::vector<TTimeRange> Ranges;
    bool Remove = false;
    int Given = 0; // how many of --keep and --remove were given
};

// Reads the value of --keep or --remove ("A-B[,C-D...]"); the error text when it cannot.
std::string ApplyJoinRanges(TJoinArgs& join, const std::string& option, const std::string& value);
