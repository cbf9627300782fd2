#include "SegmentFileName.h"

#include <QFileInfo>

namespace {
// Whole seconds as HHMMSS; more hours take more digits, a negative time counts as 0.
QString Clock(std::int64_t ms)
{
    const std::int64_t seconds = ms > 0 ? ms / 1000 : 0;
    return QStringLiteral("%1%2%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
}

QString SuggestedSegmentName(const QString& sourcePath, std::int64_t startMs, std::int64_t endMs)
{
    const QFileInfo source(sourcePath);
    // Only an .mp3 suffix goes: "a.b.mp3" keeps "a.b", "take.1" keeps "take.1".
    QString base = source.fileName();
    if (source.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) == 0)
        base.chop(4);
    return base + QLatin1Char('_') + Clock(startMs) + QLatin1Char('-') + Clock(endMs) + QStringLiteral(".mp3");
}
