#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Reads a time given on the command line: whole milliseconds ("61500") or a time text
// ("000:01:01.500", "1:01.5", "0:01:01"). Anything else, a negative time or one past
// what the engine's 32-bit millisecond times can hold gives no value.
std::optional<std::int64_t> ParseTimeArg(std::string_view text);
