#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The keys of the window, each written once: the key list shows them and the buttons'
// tooltips name them. Keys are in Qt's portable form ("Ctrl+O", "Space", "Esc"), so a
// QKeySequence reads them back.
struct TKeyNames {
    QString Open;
    QString Save;
    QString Quit;
    QString KeyList;
    QString Space;  // plays the selection, or stops a preview; presses the focused button
    QString Escape;  // stops a preview, cancels an open or a save, puts a typed time back
    QString StartToPosition;
    QString EndToPosition;
    QString PositionToStart;
    QString PositionToEnd;
    QString AddSegment;
    QString RemoveSelection;  // the list becomes everything but the selection
    QString RemoveSegment;    // the chosen row, on the list
    QString EditTitle;        // the focused row's title, on the list
    QString Enter;  // presses the focused button, takes a typed time
    QString EnterKeypad;  // the keypad's Enter, which presses the focused button too
    QString Undo;
    QStringList Redo;
    QStringList ZoomIn;
    QString ZoomOut;
    QString WholeFile;
    QString ZoomSelection;
    QString ZoomMarker;
};

TKeyNames BuiltInKeyNames();

// One line of the key list: its keys (or mouse gestures), shown side by side, and what
// they do.
struct TKeyListEntry {
    QStringList Keys;
    QString Action;
};

// The lines of one task.
struct TKeyListGroup {
    QString Title;
    QList<TKeyListEntry> Entries;
};

// Every key and gesture of the window, grouped by task.
QList<TKeyListGroup> BuiltInKeyList();

// The key list dialog's own texts.
struct TKeyListTexts {
    QString Title;      // the dialog's title and its name for assistive technology
    QString KeyColumn;  // the list's column captions
    QString ActionColumn;
    QString KeySeparator;  // between the keys of one line
    QString Ok;
    QString CloseHint;
};

TKeyListTexts BuiltInKeyListTexts();

// A button's tooltip: what it does and the keys that do the same.
QString HintWithKeys(const QString& hint, const QStringList& keys);
