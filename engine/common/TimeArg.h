#pragma once
#include <optional>
#include <string_view>

#include "Milliseconds.h"

// What a bare whole number ("90") means: the command line takes milliseconds (scripts rely
// on it), the window's typed time fields take seconds.
enum class TBareNumber { Milliseconds, Seconds };

// Reads a time as people type it, the one reader of the command line and the window's time
// fields:
//  - a bare whole number ("61500"), read as `bare` says;
//  - seconds with a fraction ("10.5", up to three fraction digits);
//  - numbers with units, largest first, each unit once: "250ms", "90s", "10.5s", "1m30s",
//    "10m", "1h", "1h2m3.5s" (h, m and s take up to three fraction digits, ms none);
//  - a time text ("000:01:01.500", "1:01.5", "0:01:01").
// Anything else, a negative time or one past 2147483647 ms (the limit, some 24 days) gives
// no value.
std::optional<TMilliseconds> ParseTimeArg(std::string_view text, TBareNumber bare = TBareNumber::Milliseconds);
