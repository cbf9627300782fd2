#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Everything the editor asks of the user or tells the user through a modal window. Tests
// put their own in place to choose files and read messages.
class TEditorPrompts {
public:
    enum class TIcon { Information, Error };
    // What to do with files that would be written over.
    enum class TExisting { Overwrite, Skip, Cancel };

    virtual ~TEditorPrompts() = default;
    // The chosen file's full path, or an empty text when the user cancelled. The dialogs
    // start in folder; the save dialog suggests the file name name.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& folder) = 0;
    virtual QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& name) = 0;
    // A folder, from a dialog that starts in folder; empty when the user cancelled. A folder
    // typed that does not exist is given as typed.
    virtual QString ChooseFolder(QWidget* parent, const QString& folder) = 0;
    // A cue sheet to read, or to write (save: the dialog suggests name and asks before
    // replacing); empty when the user cancelled.
    virtual QString ChooseSheetFile(QWidget* parent, const QString& folder, const QString& name, bool save) = 0;
    // A modal message box with one OK button; returns when it has been closed.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& caption, TIcon icon) = 0;
    // These files exist: 覆盖, 跳过 or 取消.
    virtual TExisting AskExisting(QWidget* parent, const QStringList& names) = 0;
    // The folder does not exist: whether to make it.
    virtual bool AskMakeFolder(QWidget* parent, const QString& folder) = 0;
    // 0 start marker, 1 end marker, 2 current position, -1 no choice.
    virtual int AskPlayStart(QWidget* parent) = 0;
};

// The desktop's own dialogs, message boxes and the play-start dialog.
std::unique_ptr<TEditorPrompts> MakeDesktopPrompts();
