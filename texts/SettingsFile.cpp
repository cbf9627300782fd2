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

QByteArray SetIniEntry(const QByteArray& ini, const QByteArray& section, const QByteArray& key,
                       const QByteArray& value)
{
    const QByteArray eol = ini.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> lines = SplitKeepingEndings(ini);
    const QByteArray entry = key + '=' + value + eol;

    qsizetype sectionAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray bare = Bare(lines[i]);
        if (IsSectionHeader(bare) && SameName(SectionName(bare), section)) {
            sectionAt = i;
            break;
        }
    }
    if (sectionAt < 0) {
        QByteArray out = ini;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += eol;
        return out + '[' + section + ']' + eol + entry;
    }

    qsizetype lastEntry = sectionAt;
    for (qsizetype i = sectionAt + 1; i < lines.size(); ++i) {
        const QByteArray bare = Bare(lines[i]);
        if (IsSectionHeader(bare))
            break;
        const qsizetype eq = bare.indexOf('=');
        if (eq > 0 && SameName(bare.left(eq).trimmed(), key)) {
            lines[i] = entry;
            return lines.join();
        }
        if (!bare.isEmpty())
            lastEntry = i;
    }
    if (!lines[lastEntry].endsWith('\n'))
        lines[lastEntry] += eol;
    lines.insert(lastEntry + 1, entry);
    return lines.join();
}

bool WriteSettingsFile(const QString& path)
{
    QByteArray old;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        old = existing.readAll();
        existing.close();
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile out(path);
    // A folder that takes no new files may still hold a writable settings file.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(SetIniEntry(old, "LANGUAGE", "Default", "0"));
    return out.commit();
}

QString SettingsWriteFailure(const QString& path) { return BuiltInMessages().Ms_NotSaveSettings + path; }
