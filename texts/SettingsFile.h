#pragma once
#include <QByteArray>
#include <QString>

// The settings file: "Tessary.ini" beside the program while that folder takes it (or the
// file there can be written), otherwise in the user's configuration folder, so a program in
// a read-only folder keeps its settings without a word. The same rule finds the file for
// reading, so the next start reads what the last close wrote.
QString SettingsFileName();
QString UserSettingsFileName();  // $XDG_CONFIG_HOME/tessary/Tessary.ini (~/.config/...)

// INI text with key=value set in section, every other section and line kept byte for byte.
// Section and key names match without regard to letter case, as INI writers do; a missing
// section is appended, a missing key goes after the section's last entry.
QByteArray SetIniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key,
                       const QByteArray& value);

// Writes [LANGUAGE] Default=0 into the file at path, creating it (and its folder) when
// missing. The file is replaced as a whole only once the new text is complete. False when
// it cannot be written.
bool WriteSettingsFile(const QString& path);

// The message shown when the settings file cannot be written: the built-in text, then path.
QString SettingsWriteFailure(const QString& path);
