#pragma once
// Readers of the command line's option values; each gives the error text when it cannot.
#include <optional>
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "TimeRange.h"

// option: not a time: "text" (with the forms a time takes).
std::string TimeFault(const std::string& option, const std::string& text);

// "T[,T...]" as times; the error text when a part is not one.
std::string ReadTimes(const std::string& option, const std::string& text, std::vector<TMilliseconds>& times);

// "A-B[,C-D...]" (either side may be left out); the error text when a part is not a range.
std::string ReadRanges(const std::string& option, const std::string& text, std::vector<TTimeRange>& ranges);

// A level in dBFS from -200 to 0.
std::optional<double> ReadDecibels(const std::string& text);

// A genre given as a number (0..147, or 255 for none) or as a name of Mp3Genres in any
// letter case, as the list spells it; empty for no genre. No value for anything else.
std::optional<std::string> ParseGenreArg(const std::string& text);
