/*
 * Compares two paths by file identity when both files exist; otherwise it compares their cleaned
 * absolute paths as text.
 */
#include "SameFile.h"

#include <QDir>
#include <QFileInfo>

#include "FileIdentity.h"
#include "FileNameBytes.h"

bool IsSameFile(const QString& a, const QString& b)
{
    const std::string fa = FileNameBytes(a);
    const std::string fb = FileNameBytes(b);
    if (IdentityOf(fa).Size >= 0 && IdentityOf(fb).Size >= 0)
        return IsSameExistingFile(fa, fb);
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
