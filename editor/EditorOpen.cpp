// Opening a file: analyse it and show its stream information and tag, or refuse it.
#include "UnitMP3Editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "FileSizeText.h"
#include "PictureButton.h"
#include "ScopeExit.h"
#include "TagText.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
const QString ZeroTimeText = QStringLiteral("000:00:00.000");

QString EncodingText(double version, int layer)
{
    const QString v = QLocale().toString(version, 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("MPEG %1 Layer %2").arg(v).arg(layer);
}
}

void TFrmMP3Editor::BtnOpenMp3Click()
{
    const QString path = FPrompts->ChooseOpenFile(this);
    if (path.isEmpty())
        return;
    // A preview of the old file ends here, so no later tick re-enables its buttons.
    StopRunningPreview();

    Label25->setText(FMessages.Ms_Opening);
    Label25->adjustSize();
    PanelState->show();
    FBusy = true;
    const TScopeExit busy([this] { EndBusy(); });
    // One pass so the panel is painted; clicks waiting in the queue must not start a second run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const TScopeExit closing([this] {
        FStartTime = 0;
        FEndTime = TrackBarPos->maximum();
        PanelState->hide();
    });
    ClearForOpen(path);

    FMp3->AnalyseFile(path.toStdString());
    if (FMp3->Analysis().Valid) {
        ShowAnalysedFile();
    } else {
        ImageFileState2->show();
        ImageFileState1->hide();
        ShowMessage(path + QStringLiteral("\r\n") + FMessages.Ms_NotMP3, FMessages.Ms_Info,
                    TEditorPrompts::TIcon::Information);
    }
}

void TFrmMP3Editor::StopRunningPreview()
{
    if (!TimerPos->isActive())
        return;
    TimerPos->stop();
    FMp3->StopPlaying();
}

void TFrmMP3Editor::ClearForOpen(const QString& path)
{
    Label12->setText(path);
    TrackBarPos->setEnabled(false);
    TrackBarPos->setValue(0);
    RzCheckBox1->setChecked(false);
    RzCheckBox1->setEnabled(false);
    for (QLineEdit* e : {RzEdit1, RzEdit2, RzEdit3, RzEdit5, RzEdit6, RzEdit7})
        e->clear();
    RzComboBox1->setCurrentIndex(-1);
    for (QLabel* l : {Label18, Label19, Label20, Label21, Label22, Label24})
        l->clear();
    RzMaskEdit1->SetTextMarked(ZeroTimeText);
    RzMaskEdit2->SetTextMarked(ZeroTimeText);
    Label1->setText(ZeroTimeText);
    BtnPlayStart->setEnabled(false);
    BtnStop->setEnabled(false);
    ResetMarkers(false);
    BtnSaveMp3->setEnabled(false);
}

void TFrmMP3Editor::ShowAnalysedFile()
{
    const TMp3Analysis& info = FMp3->Analysis();
    TrackBarPos->setEnabled(true);
    // The track bar's maximum stays above its minimum 0, so a file without a length gets 1.
    TrackBarPos->setMaximum(std::max<std::int32_t>(1, static_cast<std::int32_t>(info.DurationMs)));
    Label1->setText(QStringLiteral("00:00:00.000"));
    RzCheckBox1->setEnabled(true);
    RzCheckBox1->setChecked(info.ID3v1Size > 0);
    if (RzCheckBox1->isChecked())
        FillTagFields();
    Label18->setText(EncodingText(info.MpegVersion, info.Layer));
    Label19->setText(info.Mono ? FMessages.Ms_Mono : FMessages.Ms_Stereo);
    Label20->setText(QStringLiteral("%1 Hz").arg(info.SampleRate));
    Label21->setText(QStringLiteral("%1 Kbps").arg(info.Bitrate));
    Label22->setText(QString::fromStdString(MsToTimeText(info.DurationMs)));
    Label24->setText(FileSizeText(info.FileSize));
    BtnPlayStart->setEnabled(true);
    BtnStop->setEnabled(false);
    ImageFileState2->hide();
    ImageFileState1->show();
    BtnSaveMp3->setEnabled(true);
    ResetMarkers(true);
    MarkerToTime(TMarkerWhich::End);
}

void TFrmMP3Editor::FillTagFields()
{
    const TTagTexts texts = TagTextsOf(FMp3->Analysis().Tag);
    RzEdit1->setText(QString::fromStdString(texts.Title));
    RzEdit2->setText(QString::fromStdString(texts.Artist));
    RzEdit3->setText(QString::fromStdString(texts.Album));
    if (!texts.Track.empty())
        RzEdit5->setText(QString::fromStdString(texts.Track));
    RzEdit6->setText(QString::fromStdString(texts.Year));
    RzEdit7->setText(QString::fromStdString(texts.Comment));
    // A genre number without a name (148..255) leaves nothing selected.
    RzComboBox1->setCurrentIndex(texts.GenreIndex);
}
