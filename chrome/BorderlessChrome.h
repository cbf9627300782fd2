#pragma once
#include <QRect>
#include <QRegion>

class QWidget;
class QMouseEvent;

// The rounded window shape: a 9 x 9 corner round rectangle from (L+1, T+1) to (R, B)
// that leaves out its right and bottom edges, so the skin's outer ring is cut away.
QRegion RoundedWindowRegion(const QRect& skinBounds);
void ApplyRoundedShape(QWidget* form, const QRect& skinBounds);

// Starts the interactive move of form's window from a mouse press (any button).
void StartInteractiveMove(QWidget* form, QMouseEvent* press);

// Minimises the program as a whole; restoring brings every window back with its shadow.
void MinimiseApplication();
