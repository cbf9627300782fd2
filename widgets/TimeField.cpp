#include "TimeField.h"

#include <QKeyEvent>

TTimeField::TTimeField(QWidget* parent) : QLineEdit(parent)
{
    // Room for the longest form the time parser reads, with spaces about it.
    setMaxLength(32);
    SetTextQuietly(QStringLiteral("000:00:00.000"));
    // Enter, and leaving the field with a changed text.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (text() != FShown)
            emit Committed();
    });
}

void TTimeField::SetTextQuietly(const QString& text)
{
    FShown = text;
    setText(text);
}

void TTimeField::Revert() { setText(FShown); }

void TTimeField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && text() != FShown) {
        Revert();
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
