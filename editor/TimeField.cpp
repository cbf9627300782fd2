/*
 * A QLineEdit with a time input mask, plus helpers that write its text while Tag is 1 so a change
 * handler can tell program writes from typing.
 */
#include "TimeField.h"

namespace {
constexpr QChar BlankChar = QLatin1Char('_');
}

TTimeField::TTimeField(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000:00:00.000;_"));
    setMaxLength(13);
    setText(QStringLiteral("000:00:00.000"));
}

QString TTimeField::FieldText() const
{
    // Qt's text() drops unfilled positions; the shown text keeps them as the blank char.
    QString shown = displayText();
    // A blank "_" position reads as a space.
    shown.replace(BlankChar, QLatin1Char(' '));
    return shown;
}

void TTimeField::SetTextMarked(const QString& text)
{
    // Tag drops back to 0 only after setText returns, so handlers run inside it see 1.
    Tag = 1;
    setText(text);
    Tag = 0;
}

void TTimeField::RewriteKeepingCaret(const QString& text)
{
    const int caret = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = selectedText().length();
    SetTextMarked(text);
    if (selLength > 0 && selStart >= 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(caret);
}
