#pragma once
#include <QByteArray>
#include <QString>

// The settings file beside the program. It is only written, never read back.
QString SettingsFileName();  // AppFolder() + "Tessary.ini"

// INI text with key=value set in section, every other section and line kept byte for byte.
// Section and key names match without regard to letter case, as INI writers do; a missing
// section is appended, a missing key goes after the section's last entry.
QByteArray SetIniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key,
                       const QByteArray& value);

// Writes [LANGUAGE] Default=0 into the file at path, creating it when missing. The file is
// replaced as a whole only once the new text is complete. False when it cannot be written.
bool WriteSettingsFile(const QString& path);

// The message shown when the settings file cannot be written.
QString SettingsWriteFailure(const QString& path);  // "Unable to write to <path>"
