#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
struct TKeyNames;
class TJobRunner;
class TStatusLine;

// The main window: opens an MP3, shows its stream information and ID3v1 tag, lets the
// segment be set, previews the file and saves the segment as a new file. It coordinates
// its parts (title bar, segment bar, information, tag and segment pages, status line, job
// runner); each part keeps its own rules and knows nothing of the window. The window's
// keys are bound in one place (EditorKeys.cpp), long work runs through the job runner.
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
    TBackgroundJob* Job() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window grows by its edges and its corner: a press there starts the system's resize.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // One .mp3 file dropped on the window opens as if chosen in the open dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Places the parts for the window's size: the timeline, the waveform's height and the
    // pages take what it has beyond the default size (EditorLayout.cpp).
    void Relayout();
    Qt::Edges EdgesAt(QPoint pos) const;
    void ToggleMaximised();
    void CreateControls();
    void CreateButtons();
    void CreatePages();
    void CreateFoot();
    void ConnectHandlers();
    // Every key of the window, from the key list's texts (EditorKeys.cpp).
    void BindKeys();
    void BindPlainKeys(const TKeyNames& keys);
    // Before the window's first accessibility event, which would fix its role.
    static void InstallAccessibleRole();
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
    // Long work on the worker, the preview stopped first so the player lets go of the source.
    TBackgroundJob::TOutcome RunJob(const QString& busyText, const std::function<void(TJobProgress&)>& work);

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

    static constexpr QSize DefaultSize{592, 452};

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
    TJobRunner* FJobs = nullptr;
    QLabel* FLoadedIcon = nullptr;
    QLabel* FNoFileIcon = nullptr;
    TStatusLine* FStatusLine = nullptr;
    // The plain keys keyPressEvent answers.
    std::vector<std::pair<int, std::function<void()>>> FPlainKeys;
    QTimer* FPreviewTimer = nullptr;
    std::unique_ptr<TEnvelopeWorker> FEnvelope;
    std::unique_ptr<TEnvelopeWorker> FDetail;
    int FEnvelopeRun = 0;  // reports of older runs are dropped
    int FDetailRun = 0;

    TUndoHistory<TWorkState> FHistory;
    TWorkState FSettledWork;  // after the last step: the next step's before
    bool FRestoringWork = false;  // the code sets the work (an open, an undo): no step
    std::optional<TFileStamp> FWorkFile;  // the loaded file as it was when opened
    TRememberedWork FRemembered;  // read at start, written at close

    bool FClosed = false;
    // A close that arrives while work runs would release the engine beneath it, so it
    // waits for the work's end.
    bool FCloseWanted = false;
};
