#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Reads an integer the way the platform's string-to-integer conversion does: leading
// spaces, an optional sign, then decimal digits, or hexadecimal digits after "$", "x" or
// "0x" when allowHex. Anything else after the number, no digit, or a value outside
// 32 bits gives nothing.
std::optional<std::int32_t> ReadPlatformInt(std::string_view text, bool allowHex);
