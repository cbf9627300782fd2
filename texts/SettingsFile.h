#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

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

// The value of key in section: from after the "=" to the line's end, blanks before it
// dropped; none when the section or the key is missing.
std::optional<QByteArray> IniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key);

// What the settings file keeps from one run to the next.
struct TSettings {
    QString OpenFolder;  // [FOLDERS] Open: the folder a file was last opened from; empty: none
    int WindowWidth = 0;  // [WINDOW] Width, Height: the window's size when last closed; 0: the default
    int WindowHeight = 0;
};

// The settings in the file at path; a missing or unreadable file gives the defaults.
TSettings ReadSettingsFile(const QString& path);

// Writes [LANGUAGE] Default=0 and the settings into the file at path, creating it (and its
// folder) when missing; an empty setting leaves its entry as it was. The file is replaced
// as a whole only once the new text is complete. False when it cannot be written, with the
// system's reason in *reason when given.
bool WriteSettingsFile(const QString& path, const TSettings& settings = {}, QString* reason = nullptr);

// The message shown when the settings file cannot be written: the built-in text, the path,
// and the system's reason on a line of its own when there is one.
QString SettingsWriteFailure(const QString& path, const QString& reason = {});
