#pragma once
#include <QString>

// The window's words for what is wrong with a cue sheet. %1, %2, %3 as each line says;
// times are the sheet's own mm:ss:ff.
struct TCueFaultTexts {
    QString AtLine;            // %1 the line, %2 what is wrong there
    QString InSheet;           // %1 the sheet's file, %2 what is wrong with it
    QString UnclosedQuote;
    QString FileNeedsName;
    QString TrackNeedsNumber;
    QString CommandNeedsText;  // %1 the command
    QString IndexBeforeTrack;
    QString IndexNeedsNumber;
    QString IndexNeedsTime;
    QString SecondIndex01;     // %1 the track
    QString UnknownCommand;    // %1 the command
    QString NoTrack;
    QString NoIndex01;         // %1 the track
    QString IndexNotAfter;     // %1 its time, %2 the track before's
    QString NoTrackOfFile;     // %1 the MP3's name
    QString IndexPastEnd;      // %1 its time
    QString IndexLeavesEmpty;  // %1 its time, %2 the track left empty
    QString TooLarge;
};

TCueFaultTexts BuiltInCueFaultTexts();
