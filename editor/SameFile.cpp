#include "SameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
bool Identity(const QString& path, struct stat& out)
{
    return ::stat(QFile::encodeName(path).constData(), &out) == 0;
}
}

bool IsSameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (Identity(a, sa) && Identity(b, sb))
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
