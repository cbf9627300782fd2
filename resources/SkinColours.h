#pragma once
#include <QColor>

// The colours of the skin shared by the three windows: the painted skins, the pictures
// drawn in the skin's blues, and the shadow.

// Drawn where a picture is see-through: the outer ring that the window shape cuts away,
// the background of the small pictures.
inline constexpr QColor SeeThroughMagenta(255, 0, 255);
inline constexpr QColor SkinFrame(74, 121, 161);       // one-pixel window frame, the shadow's tint
inline constexpr QColor SkinBandLight(64, 178, 218);   // top of the blue bands
inline constexpr QColor SkinBandDark(46, 132, 175);    // foot of the blue bands, the body's side edges
inline constexpr QColor SkinHighlight(123, 207, 232);  // highlight line over a band
inline constexpr QColor SkinDeepBlue(25, 103, 147);    // line closing the title band, hot captions
inline constexpr QColor SkinControlFrame(50, 152, 204);  // frames of the track bar, page control, edit boxes

// The shadow's tint as the shadow takes it, 0x00BBGGRR (10582346): the frame colour.
inline const int ShadowTint = SkinFrame.red() | SkinFrame.green() << 8 | SkinFrame.blue() << 16;
