/*
 * Tests the settings layer. SetIniEntry and IniEntry edit and read raw INI bytes,
 * WriteSettingsFile creates or updates the file on disk, and SettingsFileName chooses between the
 * program's folder and the user's XDG configuration folder. Table cases compare exact bytes, so
 * line endings, letter case, section order and untouched lines are all covered. The SettingsPlace
 * fixture redirects both locations to temporary folders and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "AppFolder.h"
#include "SettingsFile.h"

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a comparison reports a mismatch rather
    // than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // ASSERT inside a void helper returns only from the helper, so the calling test goes on after
    // a failed open.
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
    // Every case writes Default=0 under LANGUAGE. A missing section is appended, and the key goes
    // after the section's last entry but before a blank line. Existing names keep their letter
    // case, and new lines copy the file's CR LF style.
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

    // A Default=3 written here is reset to 0, while the Recent section before it stays as it is.
    WriteAll(path, "[Recent]\nFile1=/music/a.mp3\n[LANGUAGE]\nDefault=3\n");
    ASSERT_TRUE(WriteSettingsFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("[Recent]\nFile1=/music/a.mp3\n[LANGUAGE]\nDefault=0\n"));
}

TEST(IniEntry, FindsTheValueOfAKeyInItsSection)
{
    struct Case {
        const char* name;
        QByteArray ini;
        std::optional<QByteArray> value;
    };
    // nullopt means the key is absent from that section, which is distinct from an empty value.
    const Case cases[] = {
        {"plain", "[FOLDERS]\nOpen=/music\n", "/music"},
        {"names in other letter case", "[folders]\nopen=/music\n", "/music"},
        {"blanks around the = go, blanks at the end stay", "[FOLDERS]\nOpen = /my music \n", "/my music "},
        {"CR LF", "[FOLDERS]\r\nOpen=/music\r\n", "/music"},
        {"last line without a break", "[FOLDERS]\nOpen=/music", "/music"},
        {"empty value", "[FOLDERS]\nOpen=\n", ""},
        {"a = in the value", "[FOLDERS]\nOpen=/a=b\n", "/a=b"},
        {"same key in another section", "[View]\nOpen=/x\n[FOLDERS]\nOther=1\n", std::nullopt},
        {"no section", "[View]\nZoom=2\n", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniEntry(c.ini, "FOLDERS", "Open"), c.value) << c.name;
}

// The folder last opened from comes back as it went in, non-ASCII and blanks included,
// next to the language entry and every line of another's.
TEST(SettingsFile, KeepsTheOpenFolderBetweenRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tessary.ini"));
    EXPECT_EQ(ReadSettingsFile(path).OpenFolder, QString());  // no file yet
    WriteAll(path, "[View]\nZoom=2\n");
    const QString folder = QString::fromUtf8("/home/用户/My Music ");
    ASSERT_TRUE(WriteSettingsFile(path, {folder}));
    EXPECT_EQ(ReadSettingsFile(path).OpenFolder, folder);
    // FOLDERS is appended after LANGUAGE, and the folder is stored as raw UTF-8 with its trailing
    // blank kept.
    EXPECT_EQ(ReadAll(path), QByteArray("[View]\nZoom=2\n[LANGUAGE]\nDefault=0\n[FOLDERS]\nOpen=") + folder.toUtf8() + '\n');

    // Nothing to keep, or a folder whose name would break the line: the entry stays as it was.
    for (const QString& unkept : {QString(), QStringLiteral("/a\nb"), QStringLiteral("/a\rb")}) {
        ASSERT_TRUE(WriteSettingsFile(path, {unkept}));
        EXPECT_EQ(ReadSettingsFile(path).OpenFolder, folder);
    }
}

TEST(WriteSettingsFile, MakesAMissingFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/tessary/Tessary.ini"));
    ASSERT_TRUE(WriteSettingsFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("[LANGUAGE]\nDefault=0\n"));
}

TEST(WriteSettingsFile, FailsWhereNothingCanBeWritten)
{
    QTemporaryDir dir;
    // A file where its folder should be.
    WriteAll(dir.filePath(QStringLiteral("plain")), "x");
    // The parent 'plain' is a regular file, so the folder cannot be made and the write fails.
    EXPECT_FALSE(WriteSettingsFile(dir.filePath(QStringLiteral("plain/Tessary.ini"))));
    // A folder in place of the file; the system's reason comes back.
    const QString blocked = dir.filePath(QStringLiteral("Tessary.ini"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    QString reason;
    // The third argument receives the system's error text when the write fails.
    EXPECT_FALSE(WriteSettingsFile(blocked, {}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // SettingsWriteFailure joins the fixed message, the path and, when given, the reason, each
    // separated by CR LF.
    EXPECT_EQ(SettingsWriteFailure(QStringLiteral("/opt/x/Tessary.ini")),
              QString::fromUtf8("不能写入设置文件：\r\n/opt/x/Tessary.ini"));
    EXPECT_EQ(SettingsWriteFailure(QStringLiteral("/opt/x/Tessary.ini"), QStringLiteral("Is a directory")),
              QString::fromUtf8("不能写入设置文件：\r\n/opt/x/Tessary.ini\r\nIs a directory"));
}

TEST(AppFolder, IsTheProgramsFolderWithATrailingSlash)
{
    const QString folder = GetAppFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    // Both sides are canonicalized, so symlinks or a trailing slash do not affect the comparison.
    EXPECT_EQ(QDir(folder).canonicalPath(), QDir(QStringLiteral(TESSARY_BIN)).canonicalPath());
    EXPECT_EQ(SettingsFileName(), AppFolder() + QStringLiteral("Tessary.ini"));
}

namespace {
// A program folder and a user configuration folder of the test's own.
class SettingsPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Program.isValid() && Config.isValid());
        // With XDG_CONFIG_HOME pointed at the temporary folder, the user settings path lands under
        // it, as UserFile expects.
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    }
    void TearDown() override
    {
        // Write permission comes back first so that QTemporaryDir can delete the folder and its
        // contents.
        QFile::setPermissions(Program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Resets the app folder to the program's own folder for the tests that follow.
        SetAppFolder(GetAppFolder());
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The program folder made read-only. Root writes wherever a mode forbids it, so it gets a
    // folder of the kernel's that takes no files instead.
    QString ReadOnlyProgramFolder()
    {
        if (geteuid() == 0)
            return QStringLiteral("/proc/self/");
        // Without write permission the folder accepts no new file, and that is what sends the
        // settings elsewhere.
        QFile::setPermissions(Program.path(), QFile::ReadOwner | QFile::ExeOwner);
        return Program.path() + QLatin1Char('/');
    }
    QString UserFile() const { return Config.path() + QStringLiteral("/tessary/Tessary.ini"); }

    QTemporaryDir Program, Config;
};
}  // namespace

TEST_F(SettingsPlace, BesideAWritableProgram)
{
    SetAppFolder(Program.path() + QLatin1Char('/'));
    EXPECT_EQ(UserSettingsFileName(), UserFile());
    EXPECT_EQ(SettingsFileName(), Program.filePath(QStringLiteral("Tessary.ini")));
}

// A read-only program folder sends the settings to the user's configuration folder, where
// the close writes them and the next start finds them; nothing is written beside.
TEST_F(SettingsPlace, ReadOnlyProgramFolderUsesTheUsersConfigurationFolder)
{
    const QString folder = ReadOnlyProgramFolder();
    SetAppFolder(folder);
    // A read-only app folder that holds no settings file makes the user's configuration file the
    // choice.
    ASSERT_EQ(SettingsFileName(), UserFile());
    // This write must first create the tessary subfolder under XDG_CONFIG_HOME.
    ASSERT_TRUE(WriteSettingsFile(SettingsFileName()));
    EXPECT_EQ(ReadAll(UserFile()), QByteArray("[LANGUAGE]\nDefault=0\n"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Tessary.ini")));
    // The choice still holds once the user file exists, so the next start reads that same file.
    EXPECT_EQ(SettingsFileName(), UserFile());
}

// A read-only folder that already holds a writable settings file keeps using it.
TEST_F(SettingsPlace, WritableFileInAReadOnlyFolderStaysInUse)
{
    // Root ignores the read-only mode, and /proc/self/ cannot hold this file, so the case cannot
    // be set up.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // The file is written before the folder becomes read-only, and the file itself stays writable.
    WriteAll(Program.filePath(QStringLiteral("Tessary.ini")), "[View]\nZoom=2\n");
    SetAppFolder(ReadOnlyProgramFolder());
    EXPECT_EQ(SettingsFileName(), Program.filePath(QStringLiteral("Tessary.ini")));
}
