#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "BackgroundJob.h"
#include "BuiltInTexts.h"
#include "EditorPrompts.h"
#include "Milliseconds.h"
#include "RememberedWork.h"
#include "SettingsFile.h"
#include "UndoHistory.h"
#include "WorkState.h"

class QLabel;
class QShortcut;
class QPushButton;
class QTimer;
class TBusyPanel;
class TFormShadow;
class TInfoPage;
class TPictureButton;
class TSegmentBar;
class TSegmentPage;
class TSidePageControl;
class TTagPage;
class TTitleBar;
class TMp3Cutter;
class TEnvelopeWorker;

// The main window: opens an MP3, shows its stream information and ID3v1 tag, lets the
// segment be set, previews the file and saves the segment as a new file. It coordinates
// its parts (title bar, segment bar, information and tag pages, busy panel); each part
// keeps its own rules.
class TEditorWindow : public QWidget {
    Q_OBJECT
public:
    // prompts: the dialogs and message boxes; the desktop's own when none is given.
    explicit TEditorWindow(std::unique_ptr<TEditorPrompts> prompts = {});
    ~TEditorWindow() override;

    // Opens the file as the open button does once a file is chosen; failures are shown.
    void OpenFile(const QString& path);

    const TMessageTable& Messages() const { return FMessages; }
    TMp3Cutter* Engine() const { return FMp3.get(); }
    TFormShadow* Shadow() const { return FShadow.get(); }
    bool PreviewTimerActive() const;
    // The worker that runs an open's analysis and a save.
    TBackgroundJob* Job() const { return FJob; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // One .mp3 file dropped on the window opens as if chosen in the open dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void CreateShortcuts();
    // Before the window's first accessibility event, which would fix its role.
    static void InstallAccessibleRole();
    // Tells assistive technology of the text through the status line, which shows it when
    // `shown` (a passing notice leaves a saved file's name in view).
    void Announce(const QString& text, bool shown = true);
    // The level pictures of the loaded file, computed on the workers' threads: the overview,
    // then the fine peaks; the detail of a deep view when the segment bar asks for it.
    void StartEnvelope();
    void StartDetail(TMilliseconds from, TMilliseconds to, int columns);
    void RunPeaks(TEnvelopeWorker& worker, int layer, int columns, TMilliseconds from, TMilliseconds to,
                  const int* run, std::function<void()> then);
    void CloseDown();
    void SaveSettings();

    // Runs a handler; an error that escapes it is shown in a message box.
    void Guarded(const std::function<void()>& handler);
    // Hides the busy panel first: a message ends the work the panel announced.
    void ShowMessage(const QString& text, const QString& caption, TEditorPrompts::TIcon icon);
    // Marks an open or a save under way and shows the busy panel with the text; Escape
    // asks the work to stop meanwhile.
    void BeginBusy(const QString& text);
    // Ends an open or a save; a close asked for meanwhile follows it.
    void EndBusy();

    // Opening.
    QString OpenDialogFolder() const;
    void ChooseAndOpenFile();
    void Open(const QString& path);
    void ClearForOpen(const QString& path);
    void ShowAnalysedFile();
    void ShowFileLoaded(bool loaded);
    // A file that cannot be worked on: the message box's text and the status line's.
    void RefuseFile(const QString& message, const QString& status);

    // Saving.
    void SaveSegmentAs();

    // Preview.
    void ChoosePreviewStart();
    void PlayFromStartMarker();
    void PlayFromEndMarker();
    void PlayFromCurrentPosition();
    // Space: the selection alone, from the start marker to the end marker; or a running
    // preview stops.
    void PlayOrStopSelection();
    bool StartPreviewFrom(TMilliseconds from, TMilliseconds to, bool moveThumb);
    void StopPreview();
    void StopRunningPreview();
    void FollowPreview();
    void SetPreviewing(bool previewing);

    void ShowAbout();
    void ShowKeyList();

    // The segment list (EditorSegments.cpp).
    void ConnectSegmentPage();
    void AddSelectionToSegments();
    // The list becomes everything but the selection.
    void RemoveSelectionFromSegments();
    void SaveAllSegments();
    void SaveSegmentsJoined();
    void ReadSegmentSheet();
    void WriteSegmentSheet();
    void SplitSegmentsAtSilences();
    // Runs work on the worker under the busy panel, the preview stopped; Escape stops it.
    TBackgroundJob::TOutcome RunSegmentJob(const QString& busyText, const std::function<void(TJobProgress&)>& work);

    // Undo, redo and the work remembered between runs (EditorHistory.cpp).
    void ConnectHistory();
    TWorkState CurrentWork() const;
    void RestoreWork(const TWorkState& work);
    // A change of the user's came to rest: one step from the state after the last one.
    void NoteWork();
    void UndoWork();
    void RedoWork();
    // After an open: a new history, the file's remembered work put back and announced.
    void BeginFileWork();
    // The loaded file's markers and segments, kept for the next time it is opened.
    void RememberWork();
    void SaveRememberedWork();

    std::unique_ptr<TEditorPrompts> FPrompts;
    std::unique_ptr<TFormShadow> FShadow;
    std::unique_ptr<TMp3Cutter> FMp3;
    QImage FSkin;
    TMessageTable FMessages;
    TSettings FSettings;  // read at start, written at close

    TTitleBar* FTitleBar = nullptr;
    TPictureButton* FOpenButton = nullptr;
    TPictureButton* FSaveButton = nullptr;
    TPictureButton* FAboutButton = nullptr;
    QPushButton* FPlayButton = nullptr;
    QPushButton* FStopButton = nullptr;
    TSegmentBar* FSegment = nullptr;
    TSidePageControl* FPages = nullptr;
    TInfoPage* FInfoPage = nullptr;
    TTagPage* FTagPage = nullptr;
    TSegmentPage* FSegmentPage = nullptr;
    TBusyPanel* FBusyPanel = nullptr;
    TBackgroundJob* FJob = nullptr;
    QShortcut* FCancelKey = nullptr;
    QLabel* FLoadedIcon = nullptr;
    QLabel* FNoFileIcon = nullptr;
    QLabel* FStatusLine = nullptr;
    QTimer* FPreviewTimer = nullptr;
    std::unique_ptr<TEnvelopeWorker> FEnvelope;
    std::unique_ptr<TEnvelopeWorker> FDetail;
    int FEnvelopeRun = 0;  // reports of older runs are dropped
    int FDetailRun = 0;

    TUndoHistory<TWorkState> FHistory;
    TWorkState FSettledWork;  // after the last step: the next step's before
    bool FRestoringWork = false;
    std::optional<TFileStamp> FWorkFile;  // the loaded file as it was when opened
    TRememberedWork FRemembered;  // read at start, written at close

    bool FClosed = false;
    // An open or a save is under way: a close that arrives while its busy panel is painted
    // would release the engine beneath it, so the close waits for its end.
    bool FBusy = false;
    bool FCloseWanted = false;
};
