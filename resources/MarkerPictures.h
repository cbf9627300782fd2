#pragma once
#include <QColor>
#include <QImage>
#include <QString>

#include "KeyColour.h"

// The four 16 x 16 marker pictures that lie beside the program. Their background is one
// flat colour, the bottom-left pixel's, which is shown as transparent
// (WithTransparentBackground).
enum class TMarkerKind { Start, End };

QImage DrawMarkerPicture(TMarkerKind kind, bool enabled);
QString MarkerFileName(TMarkerKind kind, bool enabled);  // "MarkStart.bmp", "MarkEndD.bmp", ...
