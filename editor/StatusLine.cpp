#include "StatusLine.h"

#include <QAccessible>

#include "EditorFonts.h"
#include "Placing.h"

TStatusLine::TStatusLine(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    SetTextColour(this, Qt::white);
    // The status line keeps the layout's font.
    setFont(LayoutFont());
    setAccessibleName(text);
}

void TStatusLine::Announce(const QString& text, bool shown)
{
    if (shown)
        setText(text);
    setAccessibleName(text);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
