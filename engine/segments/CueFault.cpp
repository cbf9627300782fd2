/*
 * Turns a TCueFault into English text. WhatIsWrong words each kind from the fields it uses, and
 * CueFaultText puts the line and then the sheet's path in front. A fault of reading is worded by
 * FileErrorText instead, and None gives an empty text.
 */
#include "CueFault.h"

#include "CueSheet.h"
#include "FileErrorText.h"
#include "PrintableText.h"

namespace {

// Texts taken from the sheet go through PrintableText, and times are shown as mm:ss:ff by
// CueTimeText. CannotRead falls out of the switch to an empty text, because CueFaultText words it
// before calling here.
std::string WhatIsWrong(const TCueFault& f)
{
    switch (f.Kind) {
    case TCueFaultKind::None: return {};
    case TCueFaultKind::UnclosedQuote: return "a quoted text has no closing quote";
    case TCueFaultKind::FileNeedsName: return "FILE needs a file name";
    case TCueFaultKind::TrackNeedsNumber: return "TRACK needs a number of 1 or more";
    case TCueFaultKind::CommandNeedsText: return PrintableText(f.Word) + " needs a text";
    case TCueFaultKind::IndexBeforeTrack: return "INDEX before any TRACK";
    case TCueFaultKind::IndexNeedsNumber: return "INDEX needs a number from 0 to 99";
    case TCueFaultKind::IndexNeedsTime: return "INDEX needs a time mm:ss:ff (frames 0-74, seconds 0-59)";
    case TCueFaultKind::SecondIndex01: return "a second INDEX 01 in track " + std::to_string(f.Track);
    case TCueFaultKind::UnknownCommand: return "unknown command \"" + PrintableText(f.Word) + "\"";
    case TCueFaultKind::NoTrack: return "the sheet holds no TRACK";
    case TCueFaultKind::NoIndex01: return "track " + std::to_string(f.Track) + " has no INDEX 01";
    case TCueFaultKind::IndexNotAfter:
        return "INDEX 01 " + CueTimeText(f.At) + " does not come after the track before (" + CueTimeText(f.Before)
            + ")";
    case TCueFaultKind::NoTrackOfFile: return "the sheet names several files and no track of \"" + PrintableText(f.Word) + "\"";
    case TCueFaultKind::IndexPastEnd: return "INDEX 01 " + CueTimeText(f.At) + " lies past the end of the file";
    case TCueFaultKind::IndexLeavesEmpty:
        return "INDEX 01 " + CueTimeText(f.At) + " leaves track " + std::to_string(f.Track) + " empty";
    case TCueFaultKind::TooLarge: return "too large for a cue sheet";
    case TCueFaultKind::CannotRead: break;
    }
    return {};
}

} // namespace

std::string CueFaultText(const TCueFault& fault)
{
    if (fault.Kind == TCueFaultKind::None)
        return {};
    if (fault.Kind == TCueFaultKind::CannotRead)
        return FileErrorText("read", fault.Path, fault.SystemError);
    std::string text = WhatIsWrong(fault);
    if (fault.Line > 0)
        text = "line " + std::to_string(fault.Line) + ": " + text;
    if (!fault.Path.empty())
        text = "cue sheet \"" + PrintableText(fault.Path) + "\": " + text;
    return text;
}
