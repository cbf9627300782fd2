#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "CliArgs.h"

// Each returns the exit status: 0 done, 1 could not be done (the reason on err).
int RunInfo(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunCut(const TCliArgs& args, std::ostream& out, std::ostream& err);
int RunPlay(const TCliArgs& args, std::ostream& out, std::ostream& err);
// Also 2 when the pieces asked for cannot cut a file (points out of order or outside it, a
// cue sheet that cannot be read, names that clash).
int RunSplit(const TCliArgs& args, std::ostream& out, std::ostream& err);
// Also 2 when the ranges cannot be joined (out of order, overlapping, past the end, none kept).
int RunJoin(const TCliArgs& args, std::ostream& out, std::ostream& err);
// chapters, with its own arguments (the command's name first). Also 2 when the chapters
// asked for cannot be had (times out of order or outside the file, a sheet or list that
// cannot be read).
int RunChaptersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
