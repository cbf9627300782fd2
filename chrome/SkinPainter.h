#pragma once
#include <QImage>
#include <QSize>

// The shared look of the three windows, drawn by code: magenta outer ring (cut away by
// the window shape), a one-pixel frame in the shadow colour, a blue title band fading
// downwards under a highlight line, a white body with two-pixel blue side edges, and a
// blue foot in the rows that remain.
struct TSkinLayout {
    QSize Size;
    int TitleBottom = 104;  // last row of the title band (a dark closing line)
    int BodyBottom = 424;   // last row of the white body; the foot follows when rows remain
    bool InfoSign = false;  // a small information sign at the left of the title band
    int ClosingLines = 0;   // one-pixel lines under the body instead of a foot band
};

QImage PaintSkin(const TSkinLayout& layout);
