#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppFolder.h"
#include "SettingsFile.h"

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}

TEST(SetIniEntry, KeepsEveryOtherLine)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"empty file", "", "[LANGUAGE]\nDefault=0\n"},
        {"other section only", "[View]\nZoom=2\n", "[View]\nZoom=2\n[LANGUAGE]\nDefault=0\n"},
        {"no final line break", "[View]\nZoom=2", "[View]\nZoom=2\n[LANGUAGE]\nDefault=0\n"},
        {"value replaced", "[LANGUAGE]\nDefault=3\n[View]\nZoom=2\n", "[LANGUAGE]\nDefault=0\n[View]\nZoom=2\n"},
        {"names in other letter case", "[language]\ndefault = 3\n", "[language]\nDefault=0\n"},
        {"key added after the section's last entry",
         "[LANGUAGE]\nOther=1\n\n[View]\nZoom=2\n", "[LANGUAGE]\nOther=1\nDefault=0\n\n[View]\nZoom=2\n"},
        {"CR LF kept", "; note\r\n[View]\r\nZoom=2\r\n", "; note\r\n[View]\r\nZoom=2\r\n[LANGUAGE]\r\nDefault=0\r\n"},
        {"same key in another section untouched", "[View]\nDefault=7\n[LANGUAGE]\nDefault=1\n",
         "[View]\nDefault=7\n[LANGUAGE]\nDefault=0\n"},
        {"section last without line break", "[LANGUAGE]\nOther=1", "[LANGUAGE]\nOther=1\nDefault=0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetIniEntry(c.before, "LANGUAGE", "Default", "0"), c.after) << c.name;
}

TEST(WriteSettingsFile, CreatesThenUpdatesInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tessary.ini"));
    ASSERT_TRUE(WriteSettingsFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("[LANGUAGE]\nDefault=0\n"));

    WriteAll(path, "[Recent]\nFile1=/music/a.mp3\n[LANGUAGE]\nDefault=3\n");
    ASSERT_TRUE(WriteSettingsFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("[Recent]\nFile1=/music/a.mp3\n[LANGUAGE]\nDefault=0\n"));
}

TEST(WriteSettingsFile, FailsWhereNothingCanBeWritten)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteSettingsFile(dir.filePath(QStringLiteral("missing/Tessary.ini"))));
    // A folder in place of the file.
    const QString blocked = dir.filePath(QStringLiteral("Tessary.ini"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteSettingsFile(blocked));
    EXPECT_EQ(SettingsWriteFailure(QStringLiteral("/opt/x/Tessary.ini")), QStringLiteral("Unable to write to /opt/x/Tessary.ini"));
}

TEST(AppFolder, IsTheProgramsFolderWithATrailingSlash)
{
    const QString folder = GetAppFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QStringLiteral(TESSARY_BIN)).canonicalPath());
    EXPECT_EQ(SettingsFileName(), AppFolder() + QStringLiteral("Tessary.ini"));
}
