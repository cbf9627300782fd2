#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "Mp3Analysis.h"

// Analyses file for a command. Without a value, err has been told why it could not be
// read; the analysis may still be of a file that is not an MP3.
std::optional<TMp3Analysis> AnalyseSource(const std::string& file, std::ostream& err);
