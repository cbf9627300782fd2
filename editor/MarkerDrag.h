#pragma once
#include <QPoint>
#include <cstdint>

#include "Milliseconds.h"

class QWidget;

// Placing and dragging of one marker. Positions are the left edges of the 16-pixel marker
// picture in RefControl's coordinates, where the track bar lies too.
struct TMarkerDrag {
    bool Dragging = false;
    QPoint LastPoint;
    int MinLeft = 0;   // smallest left edge while dragging
    int MaxLeft = 0;   // largest left edge while dragging
    int ZeroLeft = 0;  // stands for 0 ms
    int FullLeft = 0;  // stands for the file's length
    int CurLeft = 0;   // as last placed
    QWidget* RefControl = nullptr;
};

// The records at rest for a track bar with the given left edge and width: the start marker
// spans bar left + 1 .. bar left + width - 24, the end marker bar left + 7 .. bar left + width - 17.
TMarkerDrag StartMarkerAtRest(int barLeft, int barWidth, QWidget* ref);
TMarkerDrag EndMarkerAtRest(int barLeft, int barWidth, QWidget* ref);

// The marker's new left edge for a mouse now at mouseX, kept within MinLeft..MaxLeft.
int DragTargetLeft(const TMarkerDrag& drag, int currentLeft, int mouseX);

// The time the marker's CurLeft stands for on a track bar whose maximum is max; halves go to
// the even neighbour.
TMilliseconds MarkerLeftToTime(const TMarkerDrag& drag, TMilliseconds max);

// The left edge that stands for t in a file of length ms; a file without a length keeps
// the marker at its zero edge.
int TimeToMarkerLeft(const TMarkerDrag& drag, TMilliseconds t, TMilliseconds length);
