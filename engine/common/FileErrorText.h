#pragma once
#include <string>

// The text of every file error the engine, the player and the command line report:
//   Cannot <verb> file "<absolute path>". <reason>
// reason is the system's text for err, or the library's own words.
std::string FileErrorText(const char* verb, const std::string& path, int err);
std::string FileErrorText(const char* verb, const std::string& path, const std::string& reason);
