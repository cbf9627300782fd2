#pragma once
#include <QByteArray>
#include <QImage>

// The program's icon: a blue tile with a sound wave and the two segment markers, the part
// between them lit. One description gives both the scalable picture and the pixel sizes.
QImage DrawProgramIcon(int size);  // size x size pixels, transparent around the tile
QByteArray ProgramIconSvg();       // the same drawing as an SVG document
