#include "TimeField.h"

namespace {
constexpr QChar BlankChar = QLatin1Char('_');
}

TTimeField::TTimeField(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000:00:00.000;_"));
    setMaxLength(13);
    setText(QStringLiteral("000:00:00.000"));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FQuiet)
            emit Edited();
    });
}

QString TTimeField::FieldText() const
{
    // Qt's text() drops unfilled positions; the shown text keeps them as the blank char.
    QString shown = displayText();
    shown.replace(BlankChar, QLatin1Char(' '));
    return shown;
}

void TTimeField::SetTextQuietly(const QString& text)
{
    FQuiet = true;
    setText(text);
    FQuiet = false;
}

void TTimeField::RewriteKeepingCaret(const QString& text)
{
    const int caret = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = selectedText().length();
    SetTextQuietly(text);
    if (selLength > 0 && selStart >= 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(caret);
}
