#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "BuiltInTexts.h"
#include "EditorPrompts.h"
#include "MarkerDrag.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TFormShadow;
class TMarkerImage;
class TPictureButton;
class TSidePageControl;
class TTimeField;
class TTitleStrip;
class TTrackBar;
class TMp3Cutter;

enum class TMarkerWhich { Start, End };

// The main window: opens an MP3, shows its stream information and ID3v1 tag, sets the
// segment by markers and time fields, previews it and saves it as a new file.
class TFrmMP3Editor : public QWidget {
    Q_OBJECT
public:
    // prompts: the dialogs and message boxes; the desktop's own when none is given.
    explicit TFrmMP3Editor(std::unique_ptr<TEditorPrompts> prompts = {});
    ~TFrmMP3Editor() override;

    std::int64_t StartTime() const { return FStartTime; }
    std::int64_t EndTime() const { return FEndTime; }
    const TMarkerDrag& StartDrag() const { return FStartDrag; }
    const TMarkerDrag& EndDrag() const { return FEndDrag; }
    const TMessageTable& Messages() const { return FMessages; }
    TMp3Cutter* Mp3() const { return FMp3.get(); }
    TFormShadow* Shadow() const { return FShadow.get(); }
    bool PreviewTimerActive() const;

    // Event handlers; each runs behind the protected edge of Guarded when the user
    // triggers it, so what escapes is shown in a message box.
    void BtnOpenMp3Click();
    void BtnSaveMp3Click();
    void BtnPlayStartClick();
    void BtnStopClick();
    void BtnAboutClick();
    void TimerPosTimer();
    void RzCheckBox1Click();
    void RzMaskEdit1Change(TTimeField* sender);
    void TrackBarPosChange();
    void ImageStartMouseDown(Qt::MouseButton button, QPoint pos);
    void ImageStartMouseMove(QPoint pos);
    void ImageStartMouseUp(Qt::MouseButton button, QPoint pos);
    void ImageEndMouseDown(Qt::MouseButton button, QPoint pos);
    void ImageEndMouseMove(QPoint pos);
    void ImageEndMouseUp(Qt::MouseButton button, QPoint pos);

    void ResetMarkers(bool enable);
    void MarkerToTime(TMarkerWhich which);
    void TimeToMarker(TMarkerWhich which, std::int64_t t);
    void PlayFromStartMarker();
    void PlayFromEndMarker();
    void PlayFromCurrentPosition();

    // Runs a handler; an error that escapes it is shown by ShowEscapedError.
    void Guarded(const std::function<void()>& handler);
    void ShowEscapedError(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void CreateControls();
    void CreateInformationPage(QWidget* page);
    void CreateTagPage(QWidget* page);
    void SetTabOrder();
    void ConnectHandlers();
    void ApplyBuiltInTexts();
    void SaveSettings();
    void ShowMessage(const QString& text, const QString& caption, TEditorPrompts::TIcon icon);
    // Ends an open or a save; a close asked for meanwhile follows it.
    void EndBusy();

    // Opening, in the order of the open handler.
    void ClearForOpen(const QString& path);
    void ShowAnalysedFile();
    void FillTagFields();
    void StopRunningPreview();

    // Markers.
    void MarkerMouseDown(TMarkerWhich which, Qt::MouseButton button, QPoint pos);
    void MarkerMouseMove(TMarkerWhich which, QPoint pos);
    void MarkerMouseUp(TMarkerWhich which, QPoint pos);
    TMarkerImage* MarkerImage(TMarkerWhich which) const;
    TMarkerDrag& Drag(TMarkerWhich which);

    // Preview.
    bool StartPreviewFrom(std::int64_t from, bool moveThumb);
    void SetPreviewing(bool previewing);

public:
    // The window's controls, named as in the layout.
    TTitleStrip* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    TPictureButton* RzBmpButton1 = nullptr;
    TPictureButton* RzBmpButton2 = nullptr;
    TPictureButton* BtnOpenMp3 = nullptr;
    TPictureButton* BtnSaveMp3 = nullptr;
    TPictureButton* BtnAbout = nullptr;
    QLabel* LabelStart = nullptr;
    TTimeField* RzMaskEdit1 = nullptr;
    QLabel* LabelEnd = nullptr;
    TTimeField* RzMaskEdit2 = nullptr;
    QPushButton* BtnPlayStart = nullptr;
    QPushButton* BtnStop = nullptr;
    TMarkerImage* ImageStart = nullptr;
    TMarkerImage* ImageEnd = nullptr;
    QLabel* Label1 = nullptr;
    TTrackBar* TrackBarPos = nullptr;
    TSidePageControl* RzPageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLabel *Label23 = nullptr, *Label24 = nullptr;
    QLabel *Label13 = nullptr, *Label18 = nullptr;
    QLabel *Label14 = nullptr, *Label19 = nullptr;
    QLabel *Label15 = nullptr, *Label20 = nullptr;
    QLabel *Label16 = nullptr, *Label21 = nullptr;
    QLabel *Label17 = nullptr, *Label22 = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label9 = nullptr;
    QLabel *Label8 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QLineEdit *RzEdit1 = nullptr, *RzEdit2 = nullptr, *RzEdit3 = nullptr;
    QLineEdit *RzEdit5 = nullptr, *RzEdit6 = nullptr, *RzEdit7 = nullptr;
    QComboBox* RzComboBox1 = nullptr;
    QWidget* PanelState = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* ImageFileState1 = nullptr;
    QLabel* ImageFileState2 = nullptr;
    QLabel* Label12 = nullptr;
    QTimer* TimerPos = nullptr;
    QList<QPixmap> ImageList1;

private:
    std::unique_ptr<TEditorPrompts> FPrompts;
    std::unique_ptr<TFormShadow> FShadow;
    std::unique_ptr<TMp3Cutter> FMp3;
    QImage FSkin;
    std::int64_t FStartTime = 0;
    std::int64_t FEndTime = 0;
    TMarkerDrag FStartDrag;
    TMarkerDrag FEndDrag;
    TMessageTable FMessages;
    bool FClosed = false;
    // An open or a save is under way: a close that arrives while its busy panel is painted
    // would release the engine beneath it, so the close waits for its end.
    bool FBusy = false;
    bool FCloseWanted = false;
};
