#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// `tessary-cut loudness FILE...`: args after the command's name. Prints one JSON object
// per file, then one for all of them together; returns 0, 1 when some file could not be
// measured (the reason on err, the others measured all the same), 2 without a file.
int RunLoudness(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
