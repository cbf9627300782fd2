#include "OutsideFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

QString FileFromCommandLine(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return {};
    const QString& argument = arguments[1];
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
    return QFileInfo(path).absoluteFilePath();
}

QString DroppedMp3File(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl first = data->urls().constFirst();
    if (!first.isLocalFile())
        return {};
    const QFileInfo file(first.toLocalFile());
    if (!file.isFile() || file.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) != 0)
        return {};
    return file.absoluteFilePath();
}
