#pragma once
#include <optional>
#include <string_view>

#include "Milliseconds.h"

// Reads a time as the command line and the window's time fields take it: whole
// milliseconds ("61500") or a time text ("000:01:01.500", "1:01.5", "0:01:01"). Anything
// else, a negative time or one past 2147483647 ms (the limit, some 24 days) gives no value.
std::optional<TMilliseconds> ParseTimeArg(std::string_view text);
