#include "EditorPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "BuiltInTexts.h"
#include "PlayStartDialog.h"
#include "SegmentTexts.h"

namespace {
class TDesktopPrompts final : public TEditorPrompts {
public:
    QString ChooseOpenFile(QWidget* parent, const QString& folder) override
    {
        return QFileDialog::getOpenFileName(parent, OpenDialogTitle(), folder, Mp3DialogFilter());
    }

    QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& name) override
    {
        QFileDialog dialog(parent, SaveDialogTitle(), folder, Mp3DialogFilter());
        dialog.selectFile(name);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("mp3"));
        // Replacing an existing file is confirmed by the dialog itself.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString ChooseFolder(QWidget* parent, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(parent, BuiltInSegmentTexts().ChooseFolderTitle, folder);
    }

    QString ChooseSheetFile(QWidget* parent, const QString& folder, const QString& name, bool save) override
    {
        const TSegmentTexts t = BuiltInSegmentTexts();
        QFileDialog dialog(parent, save ? t.WriteSheetTitle : t.ReadSheetTitle, folder, t.SheetFilter);
        if (save) {
            dialog.selectFile(name);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(QStringLiteral("cue"));
            dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    void ShowMessage(QWidget* parent, const QString& text, const QString& caption, TIcon icon) override
    {
        QMessageBox box(icon == TIcon::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                        QMessageBox::Ok, parent);
        box.exec();
    }

    int AskPlayStart(QWidget* parent) override { return ShowPlayStartDialog(parent); }
};
}

std::unique_ptr<TEditorPrompts> MakeDesktopPrompts() { return std::make_unique<TDesktopPrompts>(); }
