#pragma once
#include <string>

#include "WrenMp3.h"

// Analyses file into engine. Returns an empty text when it was analysed (valid or not),
// else why it could not be read.
std::string AnalyseInto(TWrenMP3& engine, const std::string& file);

// Why a valid analysed file cannot be used for a cut or a play.
std::string NotMp3Reason(const std::string& file);
