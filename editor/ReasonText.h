#pragma once
#include <QString>

class EMp3Error;
struct TCueFault;
struct TSaveResult;

// The window's Chinese wording of the engine's and the player's reasons, made from the
// facts each failure keeps (what failed, the file, the system's error number); a failure
// the window has no words for keeps the engine's own text.
QString ReasonText(const EMp3Error& error);
QString ReasonText(const TSaveResult& refused);
// What is wrong with a cue sheet, with its line and, where it was read from a file, the file.
QString ReasonText(const TCueFault& fault);
QString NotAnMp3ReasonText(const QString& path);
QString NoAudioReasonText(const QString& path);
// A failure that is no engine's: what it said of itself, if anything.
QString UnexpectedReasonText(const QString& what);
