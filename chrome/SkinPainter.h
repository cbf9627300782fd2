#pragma once
#include <QImage>
#include <QSize>

// The shared look of the three windows, drawn by code: magenta outer ring (cut away by
// the window shape), a one-pixel frame in the shadow colour, a blue title band fading
// downwards, a white body with blue side edges, and a blue foot.
struct TSkinLayout {
    QSize Size;
    int TitleBottom = 104;  // last row of the title band
    int BodyBottom = 424;   // last row of the white body; the foot follows when rows remain
};

QImage PaintSkin(const TSkinLayout& layout);
