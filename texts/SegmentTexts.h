#pragma once
#include <QString>

// The segment page's texts and the messages of its work.
struct TSegmentTexts {
    QString Tab;               // the page's tab
    QString StartColumn;       // the list's columns
    QString EndColumn;
    QString LengthColumn;
    QString TitleColumn;
    QString Add;               // buttons
    QString Remove;
    QString SaveAll;
    QString SaveJoined;
    QString ReadSheet;
    QString WriteSheet;
    QString SplitAtSilences;
    QString ThresholdCaption;  // before the threshold, in dBFS
    QString MinLengthCaption;  // before the shortest silence, in ms
    QString NameCaption;       // before the name template
    QString DefaultTemplate;   // in the empty template field: %1 with titles, %2 without
    QString ListName;          // the list, for assistive technology
    QString ChooseFolderTitle; // the folder dialog of 全部保存
    QString SheetFilter;       // Qt's filter of cue sheets
    QString ReadSheetTitle;
    QString WriteSheetTitle;
    QString Scanning;          // busy panel while silences are found
    QString SavedAll;          // status line: %1 the count of files, %2 the folder
    QString SaveAllCancelled;  // status line: %1 the count of files finished and kept
    QString SavedJoined;       // status line: %1 the file, %2 its length
    QString SheetWritten;      // status line: %1 the sheet
    QString SilencesFound;     // status line: %1 the count of segments
    QString NoSegments;        // a save with an empty list
    QString NotSheet;          // before the reason a sheet cannot be read or written
    QString BadTemplate;       // before the reason the name template cannot name files
    QString TargetExists;      // ends in CR LF, before the names of files that exist
    QString JoinedName;        // the file 保存为一个文件 suggests: %1 the source's name
    QString SilenceFailed;     // before the reason the silences could not be found
};

TSegmentTexts BuiltInSegmentTexts();
