#pragma once
class QPainter;
class QRect;

// The keyboard focus mark of the drawn controls: a dotted one-pixel frame just inside r.
void DrawFocusMark(QPainter& painter, const QRect& r);
