#pragma once
#include <optional>

#include "Milliseconds.h"

// A stretch of a file's time from Start up to End. Every layer passes ranges in this one
// shape: a cut's, a join's kept or removed ones, a typed A-B.
struct TTimeRange {
    TMilliseconds Start = 0;
    std::optional<TMilliseconds> End; // none: to the end of the file

    // The end, an open end taken as fileEnd: the one place an open end is resolved.
    TMilliseconds EndOr(TMilliseconds fileEnd) const { return End.value_or(fileEnd); }

    bool operator==(const TTimeRange&) const = default;
};
