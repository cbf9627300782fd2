#pragma once
#include <cstdint>
#include <string>

// What is wrong with a cue sheet, as facts: the tool prints CueFaultText, the window words
// the same facts in its own language.
enum class TCueFaultKind {
    None,
    UnclosedQuote,     // a quoted text has no closing quote
    FileNeedsName,
    TrackNeedsNumber,
    CommandNeedsText,  // Word: TITLE or PERFORMER
    IndexBeforeTrack,
    IndexNeedsNumber,
    IndexNeedsTime,
    SecondIndex01,     // Track
    UnknownCommand,    // Word
    NoTrack,
    NoIndex01,         // Track
    IndexNotAfter,     // At, Before
    NoTrackOfFile,     // Word: the source's name
    IndexPastEnd,      // At
    IndexLeavesEmpty,  // At, Track: the track before it
    CannotRead,        // Path, SystemError
    TooLarge,          // Path
};

struct TCueFault {
    TCueFaultKind Kind = TCueFaultKind::None;
    int Line = 0;              // 1 for the first; 0 where no line is at fault
    int Track = 0;
    std::string Word;
    std::int64_t At = 0;       // cue frames
    std::int64_t Before = 0;   // cue frames
    std::string Path;          // the sheet's file, where it was read from one
    int SystemError = 0;
};

// The fault in English: "line N: ..." for a sheet's text, with "cue sheet "PATH": " before
// it when it came from a file; a file that cannot be read as FileErrorText says it. Texts
// from the sheet and its name are escaped as PrintableText escapes them.
std::string CueFaultText(const TCueFault& fault);
