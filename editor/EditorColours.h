#pragma once
#include <QColor>

#include "SkinColours.h"

// Colours of the editor's own controls; the frames are the skin's control frame.
inline constexpr QColor StartGreen(0, 128, 0);  // start marker's caption and time field
inline constexpr QColor EndRed(255, 0, 0);      // end marker's caption and time field
