#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// The four 16 x 16 marker pictures that lie beside the program. Their background is one
// flat colour, the bottom-left pixel's, which is shown as transparent.
enum class TMarkerKind { Start, End };

QImage DrawMarkerPicture(TMarkerKind kind, bool enabled);
QString MarkerFileName(TMarkerKind kind, bool enabled);  // "MarkStart.bmp", "MarkEndD.bmp", ...
QColor MarkerTransparentColour();

// A marker picture as loaded from its file, with its background colour made transparent.
QImage WithTransparentBackground(const QImage& picture);
