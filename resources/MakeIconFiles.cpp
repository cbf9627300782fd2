// Build helper: writes the program icon into a hicolor theme tree under the folder given:
// scalable/apps/tessary.svg and NxN/apps/tessary.png for the usual sizes.
#include <QDir>
#include <QFile>

#include <cstdio>

#include "ProgramIcon.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const auto fail = [](const QString& path) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    };
    if (!root.mkpath(QStringLiteral("scalable/apps")))
        return fail(root.filePath(QStringLiteral("scalable/apps")));
    QFile svg(root.filePath(QStringLiteral("scalable/apps/tessary.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(ProgramIconSvg()) < 0)
        return fail(svg.fileName());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QStringLiteral("/tessary.png"));
        if (!root.mkpath(folder) || !DrawProgramIcon(size).save(path, "PNG"))
            return fail(path);
    }
    return 0;
}
