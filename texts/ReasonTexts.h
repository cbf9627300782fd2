#pragma once
#include <QString>

// The window's own words for why something could not be done. %1 is the file or folder,
// %2 the system's reason (SystemErrorText) or a library's words, where the text has them.
struct TReasonTexts {
    QString OpenFile;          // %1 %2
    QString NotRegularFile;    // %1
    QString ReadFile;          // %1 %2
    QString WriteFile;         // %1 %2
    QString DecodeFile;        // %1 %2
    QString NotAnMp3;          // %1
    QString NoAudio;           // %1
    QString NothingAnalysed;
    QString SourceGone;        // %1
    QString SourceChanged;     // %1
    QString SourceChangedWhileSaving; // %1
    QString SourceShrank;
    QString OutputIsSource;    // %1
    QString OutputIsFolder;    // %1
    QString OutputNotRegularFile; // %1
    QString OutputNotWritable; // %1 %2
    QString FolderMissing;     // %1 the output, %2 its folder
    QString FolderNotWritable; // %1 %2
    QString OutputExists;      // %1
    QString NothingKept;       // %1
    QString CommitFailed;      // %1 %2
    QString Withdrawn;         // %1
    QString NoFileOpen;
    QString SoundSystem;       // %1 the sound library's words
    QString SoundDevice;       // %1 the sound library's words
    QString Unexpected;        // a failure that says nothing of itself
    QString UnexpectedSaying;  // %1 whatever the failure said of itself
};

TReasonTexts BuiltInReasonTexts();

// The system's reason for an error number in Chinese; numbers without a wording of their
// own keep the system's text, so no reason is ever lost.
QString SystemErrorText(int err);
