#pragma once
#include <QFont>

// Fonts of the window. The layout asks for Tahoma and the Chinese texts for "宋体"; where
// those are not installed, families that are stand in, so no glyph shows as a box.
void InstallFontSubstitutes();
QFont LayoutFont();   // Tahoma, 8 points
QFont BuiltInFont();  // "宋体", 9 points
