/*
 * Finds the running program's folder from the Linux /proc/self/exe link, caches it in a
 * function-local static that SetAppFolder can override, and derives the installed data folder from
 * it.
 */
#include "AppFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString& Folder()
{
    static QString folder;
    return folder;
}
}

QString GetAppFolder()
{
    // If the link cannot be resolved, the path is empty, lastIndexOf gives -1, and the folder
    // becomes just "/".
    QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = path.left(slash + 1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

const QString& AppFolder()
{
    if (Folder().isEmpty())
        Folder() = GetAppFolder();
    return Folder();
}

void SetAppFolder(const QString& folder) { Folder() = folder; }

QString InstalledDataFolder()
{
    return QDir::cleanPath(AppFolder() + QStringLiteral(TESSARY_DATA_FROM_BIN)) + QLatin1Char('/');
}
