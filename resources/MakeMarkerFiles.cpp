// Build helper: writes the four marker pictures into the folder given as the argument.
#include <QDir>
#include <QImage>

#include <cstdio>

#include "MarkerPictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Two kinds times enabled and disabled give the four files.
    for (TMarkerKind kind : {TMarkerKind::Start, TMarkerKind::End}) {
        for (bool enabled : {true, false}) {
            const QString path = folder.filePath(MarkerFileName(kind, enabled));
            // Saved as 24-bit RGB: the BMP carries no alpha, so the background stays only as the
            // magenta key that WithTransparentBackground removes when loading.
            const QImage picture = DrawMarkerPicture(kind, enabled).convertToFormat(QImage::Format_RGB888);
            // The first failure exits with status 1; files already written stay.
            if (!picture.save(path, "BMP")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
