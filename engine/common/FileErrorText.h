#pragma once
#include <string>

#include "Mp3Error.h"

// The text of every file error the engine, the player and the command line report:
//   Cannot <verb> file "<absolute path>". <reason>
// reason is the system's text for err, or the library's own words.
std::string FileErrorText(const char* verb, const std::string& path, int err);
std::string FileErrorText(const char* verb, const std::string& path, const std::string& reason);

// The error of a file operation: the text above, with what failed, the file and the
// system's error number (or the library's words) kept for a program that words it itself.
EMp3Error FileError(TMp3Failure kind, const std::string& path, int err);
EMp3Error FileError(TMp3Failure kind, const std::string& path, const std::string& reason);
