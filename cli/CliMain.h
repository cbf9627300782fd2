#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The whole tool: args without the program name; returns the exit status
// (0 done, 1 failed, 2 bad arguments).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
