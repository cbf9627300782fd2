#pragma once
#include <QString>

class EMp3Error;
struct TSaveResult;

// The window's Chinese wording of the engine's and the player's reasons, made from the
// facts each failure keeps (what failed, the file, the system's error number); a failure
// the window has no words for keeps the engine's own text.
QString ReasonText(const EMp3Error& error);
QString ReasonText(const TSaveResult& refused);
QString NotAnMp3ReasonText(const QString& path);
QString NoAudioReasonText(const QString& path);
// A failure that is no engine's: what it said of itself, if anything.
QString UnexpectedReasonText(const QString& what);
