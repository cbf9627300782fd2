/*
 * Formats a byte count as rounded kilobytes; for example, 1536 bytes gives "2 KB".
 */
#include "FileSizeText.h"

QString FileSizeText(std::int64_t size, const QLocale& locale)
{
    if (size < 1024)
        return QStringLiteral("1 KB");
    const qlonglong kilobytes = (size / 1024) + ((size % 1024) >= 512 ? 1 : 0);
    return locale.toString(kilobytes) + QStringLiteral(" KB");
}
