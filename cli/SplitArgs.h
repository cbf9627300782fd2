#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "PieceName.h"
#include "SilenceFinder.h"

// How the split command finds its pieces: exactly one way is given.
enum class TSplitBy { None, At, Every, Cue, Silence };

struct TSplitArgs {
    TSplitBy By = TSplitBy::None;
    std::vector<TMilliseconds> At; // --at, as given (checked against each file later)
    TMilliseconds Every = 0;
    std::string CueFile;
    TSilenceSettings Silence;
    bool SilenceTuned = false;     // --threshold or --min-silence given
    std::string OutputDir;
    std::string NameTemplate = DefaultPieceName;
    bool Overwrite = false;
};

// Whether an option belongs to split alone, and whether it takes a value.
bool IsSplitOption(const std::string& name);
bool SplitOptionTakesValue(const std::string& name);

// Applies one of split's own options; the error text when it cannot.
std::string ApplySplitOption(TSplitArgs& split, const std::string& name, const std::optional<std::string>& value);

// What a complete split command line still lacks or holds wrongly; empty when none.
std::string SplitArgsFault(const TSplitArgs& split);
