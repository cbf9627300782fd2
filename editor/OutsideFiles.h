#pragma once
#include <QString>
#include <QStringList>

class QMimeData;

// Files handed to the window from outside: on its command line, or dropped on it. Each is
// taken as the open dialog would return it: one full path, of an .mp3 file for a drop.

// The file named first on the command line (the program first; each argument's bytes as
// FileNameText gives them), as a full path; a file: URL is taken as its path. Empty when none.
QString FileFromCommandLine(const QStringList& arguments);

// The first of the files dropped, when it is a local .mp3 file (any letter case, as the
// open dialog's filter takes it); empty when it is anything else, so the drop is refused.
QString DroppedMp3File(const QMimeData* data);
