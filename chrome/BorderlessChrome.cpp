#include "BorderlessChrome.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Placeholder shapes and moves until the chrome lands.
QRegion RoundedWindowRegion(const QRect& skinBounds)
{
    return QRegion(skinBounds.adjusted(1, 1, -1, -1));
}

void ApplyRoundedShape(QWidget* form, const QRect& skinBounds)
{
    form->setMask(RoundedWindowRegion(skinBounds));
}

void StartInteractiveMove(QWidget* form, QMouseEvent*)
{
    if (QWindow* w = form->window()->windowHandle())
        w->startSystemMove();
}

void MinimiseApplication() {}
