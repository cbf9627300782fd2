#pragma once
#include <QColor>

// Colours of the editor's controls.
inline const QColor FrameColour(50, 152, 204);  // track bar, page control and edit boxes
inline const QColor StartGreen(0, 128, 0);      // start marker's caption and time field
inline const QColor EndRed(255, 0, 0);          // end marker's caption and time field
