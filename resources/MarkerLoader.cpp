/*
 * Loads marker pictures: each folder of MarkerPictureFolders is tried in order, then the built-in
 * drawing, and the background is made see-through either way.
 */
#include "MarkerLoader.h"

#include <QImageReader>

#include "AppFolder.h"
#include "KeyColour.h"

QStringList MarkerPictureFolders() { return {AppFolder(), InstalledDataFolder()}; }

QImage LoadMarkerPicture(TMarkerKind kind, bool enabled)
{
    const QString name = MarkerFileName(kind, enabled);
    for (const QString& folder : MarkerPictureFolders()) {
        // The name is appended with no separator, so each folder must end in one.
        QImageReader reader(folder + name);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return WithTransparentBackground(picture);
    }
    return WithTransparentBackground(DrawMarkerPicture(kind, enabled));
}
