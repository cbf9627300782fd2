#pragma once
#include <QKeySequence>
#include <QList>
#include <QObject>

class QLineEdit;
class QWidget;

// Shares the undo and redo keys between a window's own history (its shortcuts) and its text
// fields. A field keeps the keys for its own text while it holds an edit not yet taken
// (modified since its text was last set or taken) with something to undo or redo; otherwise
// the keys pass to the window's shortcuts, so Ctrl+Z after Enter in a field undoes the
// window's last change rather than nothing. A field marks an edit taken with
// setModified(false).
class TTextFieldUndo : public QObject {
    Q_OBJECT
public:
    // Watches the text fields (line edits, spin boxes) inside window; a child of it.
    TTextFieldUndo(QWidget* window, QList<QKeySequence> undoKeys, QList<QKeySequence> redoKeys);

    // Whether the field takes the key for its own text.
    static bool FieldKeepsUndo(const QLineEdit& field, bool redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    QList<QKeySequence> FUndoKeys, FRedoKeys;
};
