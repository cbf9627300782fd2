#pragma once
#include <cstdint>
#include <string>

// The window's time text: HHH:MM:SS.mmm, hours padded to at least three digits.
std::string ZeroPad2(std::int64_t n);
std::string ZeroPad3(std::int64_t n);
std::string MsToTimeText(std::int64_t ms);
// The same time in as few places as it needs: M:SS.mmm, H:MM:SS.mmm from an hour on.
std::string CompactTimeText(std::int64_t ms);
// Cleans a typed time field text: tens of minutes and seconds capped at 5, blanks read as 0.
std::string NormalizeTimeText(const std::string& s);
// Reads a cleaned time text; a part that is not a number counts as 0.
std::int64_t TimeTextToMs(const std::string& s);
