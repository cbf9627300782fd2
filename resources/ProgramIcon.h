#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>

// The program's icon: a blue tile with a sound wave and the two segment markers, the part
// between them lit. One description gives both the scalable picture and the pixel sizes.
QImage DrawProgramIcon(int size);  // size x size pixels, transparent around the tile
QByteArray ProgramIconSvg();       // the same drawing as an SVG document
// The window's icon in the sizes a desktop shows it at. Not larger: X11 sends a window's
// icon in one request, and one of 256 pixels and more is dropped whole (no icon at all).
QIcon ProgramWindowIcon();
