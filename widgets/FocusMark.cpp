/*
 * Draws the dotted keyboard-focus frame of custom-painted controls.
 */
#include "FocusMark.h"

#include <QPainter>
#include <QPen>

void DrawFocusMark(QPainter& painter, const QRect& r)
{
    painter.save();
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Shrunk by one pixel so the right and bottom lines of the one-pixel pen stay inside r.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}
