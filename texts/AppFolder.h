#pragma once
#include <QString>

// The folder of the running program file, ending in "/". Files of the program's own
// (marker pictures, settings) are opened as AppFolder() + their name.
QString GetAppFolder();
const QString& AppFolder();
void SetAppFolder(const QString& folder);
