/*
 * Helpers that name controls and set them at fixed coordinates, give labels and line edits a fixed
 * colour look, and take an accessible name from a caption.
 */
#include "Placing.h"

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                   Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    // Without a width the height is also -1, so Place sizes the label to its text instead of
    // fixing it 16 pixels high.
    return Place(label, name, left, top, width, width < 0 ? -1 : 16);
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

QString EditFrameStyle(const QColor& text, const QColor& frame)
{
    return QStringLiteral("QLineEdit { color: %1; border: 1px solid %2; background: white; padding: 0 1px; }"
                          "QLineEdit:disabled { color: #a0a0a0; border-color: #b4b4b4; background: #f4f4f4; }")
        .arg(text.name(), frame.name());
}

void NameByCaption(QLabel* caption, QWidget* field)
{
    caption->setBuddy(field);
    QString name = caption->text().trimmed();
    // ASCII and full-width colons are stripped repeatedly from the end, so "名称：" names the field
    // "名称".
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    field->setAccessibleName(name);
}
