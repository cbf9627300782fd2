#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ArgValues.h"
#include "Milliseconds.h"
#include "SplitArgs.h"
#include "TagValues.h"

enum class TCliCommand { Help, Version, Info, Cut, Play, Split, Join };

// The option that sets a tag field, without its dashes ("title").
const char* TagOptionName(TTagField field);

struct TCliArgs {
    TCliCommand Command = TCliCommand::Help;
    std::string File;
    std::vector<std::string> MoreFiles; // split's files after the first
    std::optional<TMilliseconds> Start, End;
    std::string Output;
    bool NoTag = false;     // no ID3v1 tag
    bool NoId3v2 = false;   // no ID3v2 tag
    bool NoChapters = false; // none of the source's chapters in the ID3v2 tag
    bool Plain = false;     // cut whole frames as they stand instead of exactly
    bool Overwrite = false; // an existing output may be replaced
    TTagValues Tag; // the fields given; unset ones keep the source's
    TSplitArgs Split;
    TJoinArgs Join;
};

struct TParsedArgs {
    TCliArgs Args;
    std::string Error; // empty when the arguments are usable: one line
};

// args without the program name.
TParsedArgs ParseCliArgs(const std::vector<std::string>& args);
