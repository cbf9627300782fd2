#include "SegmentFileName.h"

#include <QFileInfo>

#include "PieceName.h"

namespace {
// A time as HHMMSS, with .mmm when it has milliseconds, so that segments a fraction of a
// second apart get names of their own; more hours take more digits, a negative time counts as 0.
QString Clock(std::int64_t ms)
{
    ms = ms > 0 ? ms : 0;
    const std::int64_t seconds = ms / 1000;
    const QString clock = QStringLiteral("%1%2%3")
                              .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return ms % 1000 == 0 ? clock : clock + QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}
}

QString SuggestedSegmentName(const QString& sourcePath, std::int64_t startMs, std::int64_t endMs)
{
    // The one rule for a stem and an extension (ASCII, so as long in bytes as in characters):
    // "a.b.mp3" keeps "a.b", "take.1" keeps "take.1", an .mp2 stays .mp2.
    const QString name = QFileInfo(sourcePath).fileName();
    const std::string extension = FileNameExtension(name.toStdString());
    const QString base = name.chopped(static_cast<qsizetype>(extension.size()));
    return base + QLatin1Char('_') + Clock(startMs) + QLatin1Char('-') + Clock(endMs)
        + QString::fromStdString(PieceExtension(name.toStdString()));
}
