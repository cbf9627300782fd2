/*
 * Puts every question and message of the editor behind the prompt interface, using Qt's file
 * dialogs, message boxes and the play-start dialog. TDesktopPrompts implements each virtual call
 * with a modal window built and run on the spot. The file and folder choosers return the first
 * selected path, or empty text when the dialog is refused or selects nothing. Folder choice goes
 * through TFolderDialog, whose accept lets a typed path that does not exist through.
 */
#include "EditorPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QMessageBox>

#include "BuiltInTexts.h"
#include "PlayStartDialog.h"
#include "SegmentTexts.h"

namespace {
// Qt's own folder dialog refuses a folder typed that does not exist; this one gives it back,
// so that the window can offer to make it.
class TFolderDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // QDialog::accept skips QFileDialog's own handling and ends exec with Accepted, so the missing
    // path stays in selectedFiles; an existing path, or an empty selection, takes the normal way.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo::exists(files.constFirst())) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

class TDesktopPrompts final : public TEditorPrompts {
public:
    QString ChooseOpenFile(QWidget* parent, const QString& folder) override
    {
        // Qt's static dialog returns an empty string when cancelled, which is the interface's sign
        // for no choice.
        return QFileDialog::getOpenFileName(parent, OpenDialogTitle(), folder, Mp3DialogFilter());
    }

    QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& name) override
    {
        QFileDialog dialog(parent, SaveDialogTitle(), folder, Mp3DialogFilter());
        dialog.selectFile(name);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets ".mp3" appended.
        dialog.setDefaultSuffix(QStringLiteral("mp3"));
        // Replacing an existing file is confirmed by the dialog itself.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        // A refused dialog and an accepted one with nothing selected both give empty text, so
        // callers test only for that.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString ChooseFolder(QWidget* parent, const QString& folder) override
    {
        TFolderDialog dialog(parent, BuiltInSegmentTexts().ChooseFolderTitle, folder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // Qt's widget dialog is used, so the accept overridden in TFolderDialog is the one that
        // runs.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString ChooseSheetFile(QWidget* parent, const QString& folder, const QString& name, bool save) override
    {
        const TSegmentTexts t = BuiltInSegmentTexts();
        // Reading and writing share one filter; only the title depends on save.
        QFileDialog dialog(parent, save ? t.WriteSheetTitle : t.ReadSheetTitle, folder, t.SheetFilter);
        if (save) {
            dialog.selectFile(name);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(QStringLiteral("cue"));
            dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        } else {
            // Reading accepts only a file that already exists.
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    void ShowMessage(QWidget* parent, const QString& text, const QString& caption, TIcon icon) override
    {
        // Only TIcon::Error shows a critical box; every other icon shows an information box.
        QMessageBox box(icon == TIcon::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                        QMessageBox::Ok, parent);
        box.exec();
    }

    TExisting AskExisting(QWidget* parent, const QStringList& names) override
    {
        const TSegmentTexts t = BuiltInSegmentTexts();
        QMessageBox box(QMessageBox::Question, ApplicationTitle(), t.AskExisting.arg(names.join(QStringLiteral("\r\n"))),
                        QMessageBox::NoButton, parent);
        QPushButton* overwrite = box.addButton(t.Overwrite, QMessageBox::AcceptRole);
        QPushButton* skip = box.addButton(t.Skip, QMessageBox::ActionRole);
        QPushButton* cancel = box.addButton(t.CancelSave, QMessageBox::RejectRole);
        // Enter skips existing files instead of writing over them; Escape cancels the whole save.
        box.setDefaultButton(skip);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return TExisting::Overwrite;
        // Any answer other than the overwrite or skip button counts as Cancel.
        return box.clickedButton() == skip ? TExisting::Skip : TExisting::Cancel;
    }

    bool AskMakeFolder(QWidget* parent, const QString& folder) override
    {
        // The default Yes and No buttons are used; only Yes makes the folder.
        return QMessageBox::question(parent, ApplicationTitle(), BuiltInSegmentTexts().AskMakeFolder.arg(folder))
               == QMessageBox::Yes;
    }

    int AskPlayStart(QWidget* parent) override { return ShowPlayStartDialog(parent); }
};
}

// The caller owns the returned prompts.
std::unique_ptr<TEditorPrompts> MakeDesktopPrompts() { return std::make_unique<TDesktopPrompts>(); }
