#include "SameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileIdentity.h"

bool IsSameFile(const QString& a, const QString& b)
{
    const std::string fa = QFile::encodeName(a).toStdString();
    const std::string fb = QFile::encodeName(b).toStdString();
    if (QFileInfo::exists(a) && QFileInfo::exists(b))
        return IsSameExistingFile(fa, fb);
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
