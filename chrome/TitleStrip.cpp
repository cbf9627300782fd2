#include "TitleStrip.h"

#include <QMouseEvent>

#include "BorderlessChrome.h"

TTitleStrip::TTitleStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void TTitleStrip::mousePressEvent(QMouseEvent* event)
{
    StartInteractiveMove(window(), event);
}

void TTitleStrip::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
void TTitleStrip::mouseReleaseEvent(QMouseEvent* event) { QWidget::mouseReleaseEvent(event); }
