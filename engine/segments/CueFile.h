#pragma once
#include <optional>
#include <string>

#include "CueSheet.h"
#include "SaveResult.h"

// A cue sheet read from its file, or the error text (naming the file and, for a sheet that
// cannot be read, the line).
struct TCueFile {
    std::optional<TCueSheet> Sheet;
    std::string Error;
    TCueFault Fault; // the same, as facts
};
TCueFile ReadCueFile(const std::string& path);

// Writes the sheet's text to path, put in place only when complete; refuses as a save
// does (never over source, however it is spelled or linked). Write failures throw
// EMp3Error naming the file.
TSaveResult WriteCueFile(const std::string& path, const std::string& text, const std::string& source);
