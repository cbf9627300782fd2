#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "Id3v2Tag.h"
#include "Mp3Analysis.h"

// Analyses file for a command. Without a value, err has been told why it could not be
// read; the analysis may still be of a file that is not an MP3.
std::optional<TMp3Analysis> AnalyseSource(const std::string& file, std::ostream& err);

// The file's leading ID3v2 tag. Without a value, err has been told why it could not be read.
std::optional<TId3v2Source> ReadId3v2Source(const std::string& file, std::ostream& err);

struct TCliArgs;
// Whether the output of cut or join is a file that exists and --overwrite was not given;
// err has then been told. A folder, a device or the source itself is left to the save,
// which says what it is.
bool RefusesExisting(const TCliArgs& args, std::ostream& err);
