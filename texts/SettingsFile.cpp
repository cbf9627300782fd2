#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

#include "AppFolder.h"
#include "BuiltInTexts.h"

namespace {
const QString FileName = QStringLiteral("Tessary.ini");

// The folder can take a new settings file, or already holds one that can be rewritten in place.
bool TakesSettingsFile(const QString& folder)
{
    const QFileInfo here(folder);
    if (here.isDir() && here.isWritable())
        return true;
    const QFileInfo file(folder + FileName);
    return file.isFile() && file.isWritable();
}
}

QString UserSettingsFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tessary/") +
           FileName;
}

QString SettingsFileName()
{
    return TakesSettingsFile(AppFolder()) ? AppFolder() + FileName : UserSettingsFileName();
}

namespace {
// A line's text without its line ending and surrounding blanks.
QByteArray Bare(const QByteArray& line) { return line.trimmed(); }

bool IsSectionHeader(const QByteArray& bare) { return bare.startsWith('[') && bare.contains(']'); }

QByteArray SectionName(const QByteArray& bare)
{
    return bare.mid(1, bare.indexOf(']') - 1).trimmed();
}

bool SameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Splits into lines that keep their own endings, so unchanged lines are written back as read.
QList<QByteArray> SplitKeepingEndings(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}
}

namespace {
// Where a key stands in the lines of an INI text: its section's header line, its own line
// (-1 when missing) and the section's last entry (where a new key goes).
struct TEntryPlace {
    qsizetype Section = -1, Entry = -1, LastEntry = -1;
};

TEntryPlace FindEntry(const QList<QByteArray>& lines, const QByteArray& section, const QByteArray& key)
{
    TEntryPlace place;
    for (qsizetype i = 0; i < lines.size() && place.Section < 0; ++i) {
        const QByteArray bare = Bare(lines[i]);
        if (IsSectionHeader(bare) && SameName(SectionName(bare), section))
            place.Section = i;
    }
    if (place.Section < 0)
        return place;
    place.LastEntry = place.Section;
    for (qsizetype i = place.Section + 1; i < lines.size(); ++i) {
        const QByteArray bare = Bare(lines[i]);
        if (IsSectionHeader(bare))
            break;
        const qsizetype eq = bare.indexOf('=');
        if (eq > 0 && SameName(bare.left(eq).trimmed(), key)) {
            place.Entry = i;
            return place;
        }
        if (!bare.isEmpty())
            place.LastEntry = i;
    }
    return place;
}
}

QByteArray SetIniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key,
                       const QByteArray& value)
{
    const QByteArray eol = ini.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> lines = SplitKeepingEndings(ini);
    const QByteArray entry = key + '=' + value + eol;
    const TEntryPlace place = FindEntry(lines, section, key);
    if (place.Section < 0) {
        QByteArray out = ini;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += eol;
        return out + '[' + section + ']' + eol + entry;
    }
    if (place.Entry >= 0) {
        lines[place.Entry] = entry;
        return lines.join();
    }
    if (!lines[place.LastEntry].endsWith('\n'))
        lines[place.LastEntry] += eol;
    lines.insert(place.LastEntry + 1, entry);
    return lines.join();
}

std::optional<QByteArray> IniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key)
{
    const QList<QByteArray> lines = SplitKeepingEndings(ini);
    const TEntryPlace place = FindEntry(lines, section, key);
    if (place.Entry < 0)
        return std::nullopt;
    QByteArray line = lines[place.Entry];
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // The value runs from the first "=" to the line's end, blanks in it kept (a folder's
    // name may end in one); only the blanks around the "=" go.
    const QByteArray value = line.mid(line.indexOf('=') + 1);
    qsizetype start = 0;
    while (start < value.size() && (value[start] == ' ' || value[start] == '\t'))
        ++start;
    return value.mid(start);
}

namespace {
const QByteArray LanguageSection = "LANGUAGE", LanguageKey = "Default";
const QByteArray FoldersSection = "FOLDERS", OpenFolderKey = "Open";
const QByteArray WindowSection = "WINDOW", WidthKey = "Width", HeightKey = "Height";

// A size in pixels; anything else is none.
int Pixels(const std::optional<QByteArray>& entry)
{
    bool ok = false;
    const int value = entry ? entry->trimmed().toInt(&ok) : 0;
    return ok && value > 0 && value <= 100000 ? value : 0;
}
}

TSettings ReadSettingsFile(const QString& path)
{
    TSettings settings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    const QByteArray ini = file.readAll();
    if (const auto folder = IniEntry(ini, FoldersSection, OpenFolderKey))
        settings.OpenFolder = QString::fromUtf8(*folder);
    settings.WindowWidth = Pixels(IniEntry(ini, WindowSection, WidthKey));
    settings.WindowHeight = Pixels(IniEntry(ini, WindowSection, HeightKey));
    return settings;
}

bool WriteSettingsFile(const QString& path, const TSettings& settings, QString* reason)
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    QByteArray ini;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return fail(existing.errorString());
        ini = existing.readAll();
        existing.close();
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("%1: cannot make the folder").arg(folder));
    ini = SetIniEntry(ini, LanguageSection, LanguageKey, "0");
    // A line break in the value would end the entry early; such a folder is not kept.
    const QByteArray openFolder = settings.OpenFolder.toUtf8();
    if (!openFolder.isEmpty() && !openFolder.contains('\n') && !openFolder.contains('\r'))
        ini = SetIniEntry(ini, FoldersSection, OpenFolderKey, openFolder);
    if (settings.WindowWidth > 0 && settings.WindowHeight > 0) {
        ini = SetIniEntry(ini, WindowSection, WidthKey, QByteArray::number(settings.WindowWidth));
        ini = SetIniEntry(ini, WindowSection, HeightKey, QByteArray::number(settings.WindowHeight));
    }
    QSaveFile out(path);
    // A folder that takes no new files may still hold a writable settings file.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(ini) != ini.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

QString SettingsWriteFailure(const QString& path, const QString& reason)
{
    QString text = BuiltInMessages().Ms_NotSaveSettings + path;
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}
