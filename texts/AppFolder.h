#pragma once
#include <QString>

// The folder of the running program file, ending in "/". Files of the program's own
// (marker pictures, settings) are opened as AppFolder() + their name.
QString GetAppFolder();
const QString& AppFolder();
void SetAppFolder(const QString& folder);

// The installed data folder (marker pictures), found from the program's folder as the
// install lays them out (bin/ and share/tessary/ under one prefix), ending in "/".
QString InstalledDataFolder();
