/*
 * Turns a command-line argument or a dropped file into an absolute local path, decoding file: URLs
 * byte for byte through FileNameText so that non-UTF-8 names survive.
 */
#include "OutsideFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

#include "FileNameBytes.h"

namespace {

// A file: URL's path with the very bytes its escapes stand for, UTF-8 or not.
QString LocalPath(const QUrl& url)
{
    // FullyEncoded keeps the percent escapes, so fromPercentEncoding, rather than QUrl, produces
    // the raw bytes.
    return FileNameText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}

} // namespace

QString FileFromCommandLine(const QStringList& arguments)
{
    // arguments[0] is the program itself, so only the first argument after it is used.
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return {};
    const QString& argument = arguments[1];
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? LocalPath(url) : argument;
    return QFileInfo(path).absoluteFilePath();
}

QString DroppedMp3File(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl first = data->urls().constFirst();
    if (!first.isLocalFile())
        return {};
    const QFileInfo file(LocalPath(first));
    struct stat st {};
    // stat receives the original bytes through FileNameBytes. A path that is missing or is not a
    // regular file, such as a folder, is refused, and so is any suffix other than mp3 in any
    // letter case.
    if (::stat(FileNameBytes(file.absoluteFilePath()).c_str(), &st) != 0 || !S_ISREG(st.st_mode)
        || file.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) != 0)
        return {};
    return file.absoluteFilePath();
}
