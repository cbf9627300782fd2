// Saving the segment between the markers as a new file, with or without a tag.
#include "UnitMP3Editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "SameFile.h"
#include "ScopeExit.h"
#include "TagText.h"
#include "Mp3Cutter.h"

void TFrmMP3Editor::BtnSaveMp3Click()
{
    const QString name = FPrompts->ChooseSaveFile(this);
    if (name.isEmpty())
        return;
    // Never write over the loaded file, whatever spelling or link leads to it.
    if (IsSameFile(name, QString::fromStdString(FMp3->Analysis().FileName))) {
        ShowMessage(FMessages.Ms_NotSaveName + name, FMessages.Ms_Info, TEditorPrompts::TIcon::Information);
        return;
    }

    Label25->setText(FMessages.Ms_Waiting);
    Label25->adjustSize();
    PanelState->show();
    FBusy = true;
    const TScopeExit busy([this] { EndBusy(); });
    // One pass so the panel is painted; clicks waiting in the queue must not start a second run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TSaveResult saved;
    {
        const TScopeExit hidePanel([this] { PanelState->hide(); });
        // The player lets go of the source before the engine reads it.
        FMp3->StopPlaying();

        TTagTexts texts;
        texts.Include = RzCheckBox1->isChecked();
        texts.Title = RzEdit1->text().toStdString();
        texts.Artist = RzEdit2->text().toStdString();
        texts.Album = RzEdit3->text().toStdString();
        texts.Year = RzEdit6->text().toStdString();
        texts.Track = RzEdit5->text().toStdString();
        texts.Comment = RzEdit7->text().toStdString();
        texts.GenreIndex = RzComboBox1->currentIndex();
        const TID3v1Tag tag = BuildID3v1Tag(texts);

        saved = FMp3->SaveSegment(FStartTime, FEndTime, name.toStdString(), tag);
    }
    // The engine says why it refused; the window shows that under its own message.
    if (!saved.Saved())
        ShowMessage(FMessages.Ms_NotSave + QStringLiteral("\r\n") + QString::fromStdString(saved.Reason),
                    FMessages.Ms_Error, TEditorPrompts::TIcon::Error);
}
