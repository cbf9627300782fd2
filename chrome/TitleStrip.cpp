#include "TitleStrip.h"

#include <QMouseEvent>

#include "BorderlessChrome.h"

TTitleStrip::TTitleStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

// Any button starts the move; button, modifiers and position are not looked at.
void TTitleStrip::mousePressEvent(QMouseEvent* event)
{
    StartInteractiveMove(window(), event);
    event->accept();
}
