#include "TextFieldUndo.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
bool Matches(const QList<QKeySequence>& keys, const QKeyEvent& event)
{
    const QKeySequence pressed(event.keyCombination());
    for (const QKeySequence& key : keys)
        if (key.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    return false;
}

// The line edit that takes the keys typed into the watched object, if it is a text field.
QLineEdit* TextFieldOf(QObject* watched)
{
    if (auto* field = qobject_cast<QLineEdit*>(watched))
        return field;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}
}

TTextFieldUndo::TTextFieldUndo(QWidget* window, QList<QKeySequence> undoKeys, QList<QKeySequence> redoKeys)
    : QObject(window), FWindow(window), FUndoKeys(std::move(undoKeys)), FRedoKeys(std::move(redoKeys))
{
    // A field's own shortcut check comes before any of the window's widgets sees the key,
    // so only a filter on the application stands in front of every field, the editors a
    // list makes for its cells included.
    QCoreApplication::instance()->installEventFilter(this);
}

bool TTextFieldUndo::FieldKeepsUndo(const QLineEdit& field, bool redo)
{
    if (field.isReadOnly() || !field.isModified())
        return false;
    return redo ? field.isRedoAvailable() : field.isUndoAvailable();
}

bool TTextFieldUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    QLineEdit* field = TextFieldOf(watched);
    if (!field || field->window() != FWindow)
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    const bool undo = Matches(FUndoKeys, key);
    const bool redo = Matches(FRedoKeys, key);
    if ((!undo && !redo) || FieldKeepsUndo(*field, redo))
        return false;
    // Left unclaimed, the key goes on to the window's shortcut.
    event->ignore();
    return true;
}
