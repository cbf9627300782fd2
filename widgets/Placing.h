#pragma once
#include <QColor>
#include <QLabel>
#include <QString>

// Helpers that put controls at fixed layout places and give them the layout's look.

// Names the control and places it; without a width it takes its own size at (left, top).
template <typename T>
T* Place(T* control, const char* name, int left, int top, int width = -1, int height = -1)
{
    control->setObjectName(QString::fromLatin1(name));
    if (width < 0) {
        control->adjustSize();
        control->move(left, top);
    } else {
        control->setGeometry(left, top, width, height);
    }
    return control;
}

// A one-line label, vertically centred; with a width it is 16 pixels high.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width = -1,
                   Qt::Alignment align = Qt::AlignLeft);

void SetTextColour(QWidget* w, const QColor& colour);

// The caption becomes the field's buddy, and its text without a closing colon the field's
// name for assistive technology.
void NameByCaption(QLabel* caption, QWidget* field);

// A flat one-pixel frame for a line edit, greyed when the edit is off.
QString EditFrameStyle(const QColor& text, const QColor& frame);
