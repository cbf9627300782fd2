// The window's own controls at their layout places, and what their signals start.
#include "EditorWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "BackgroundJob.h"
#include "BusyPanel.h"
#include "EditorColours.h"
#include "EditorFonts.h"
#include "EditorPictures.h"
#include "InfoPage.h"
#include "KeyListTexts.h"
#include "PictureButton.h"
#include "Placing.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "SegmentTexts.h"
#include "SidePageControl.h"
#include "SkinPainter.h"
#include "TagPage.h"
#include "TitleBar.h"

void TEditorWindow::CreateControls()
{
    const TEditorTexts t = BuiltInEditorTexts();
    // The skin is painted once here, and the headphones picture is then drawn into that same FSkin
    // before any control is placed.
    FSkin = PaintSkin(TSkinLayout{QSize(592, 452), 104, 424});
    PaintHeadphones(FSkin, QPoint(16, 26));

    FTitleBar = new TTitleBar(this);
    FTitleBar->setGeometry(0, 0, 592, 105);

    // The pictures are used by position: 0 and 1 go to Open, 2 to 4 go to Save, and 5 and 6 go to
    // About. Changing the captions' order or count therefore shifts every button's faces.
    const QList<QPixmap> faces = DrawButtonImageList({t.OpenButton, t.SaveButton, t.AboutButton}, font());
    FOpenButton = Place(new TPictureButton(this), "OpenButton", 187, 34, 64, 64);
    FOpenButton->SetPictures(faces[0], faces[1]);
    FSaveButton = Place(new TPictureButton(this), "SaveButton", 267, 34, 64, 64);
    FSaveButton->SetPictures(faces[2], faces[3], faces[4]);
    FAboutButton = Place(new TPictureButton(this), "AboutButton", 515, 34, 64, 64);
    FAboutButton->SetPictures(faces[5], faces[6]);
    // Reached by Tab; a mouse click does not leave a focus frame on the picture.
    for (TPictureButton* b : {FOpenButton, FSaveButton, FAboutButton})
        b->setFocusPolicy(Qt::TabFocus);
    FOpenButton->setAccessibleName(t.OpenName);
    FSaveButton->setAccessibleName(t.SaveName);
    FAboutButton->setAccessibleName(t.AboutName);
    // Each tooltip names the key that does the same.
    const TKeyNames keys = BuiltInKeyNames();
    FOpenButton->setToolTip(HintWithKeys(t.OpenName, {keys.Open}));
    FSaveButton->setToolTip(HintWithKeys(t.SaveName, {keys.Save}));
    FAboutButton->setToolTip(t.AboutName);

    FSegment = new TSegmentBar(this);
    // Created after the segment bar, which spans the window's width, so they lie above it.
    FPlayButton = Place(new QPushButton(t.PlayCaption, this), "PlayButton", 393, 114, 88, 48);
    FPlayButton->setIcon(DrawPreviewGlyph(true));
    FStopButton = Place(new QPushButton(t.StopCaption, this), "StopButton", 484, 114, 88, 48);
    FStopButton->setIcon(DrawPreviewGlyph(false));
    // Reached by Tab; a click leaves the focus where it was, so Space keeps its window meaning.
    for (QPushButton* b : {FPlayButton, FStopButton}) {
        b->setFocusPolicy(Qt::TabFocus);
        // The accessible name is the caption with its spaces removed, and the Stop tooltip below
        // reuses that name.
        b->setAccessibleName(b->text().remove(QLatin1Char(' ')));
    }
    // Space both starts and stops a preview, so both tooltips name it; Escape only stops, so it
    // appears on Stop alone.
    FPlayButton->setToolTip(t.PlayHint.arg(keys.Space));
    FStopButton->setToolTip(HintWithKeys(FStopButton->accessibleName(), {keys.Space, keys.Escape}));

    // The order of AddPage fixes the page indices: 0 is the info page, 1 the tag page and 2 the
    // segment page. SetCurrentIndex(0) opens the window on the info page.
    FPages = Place(new TSidePageControl(this), "FilePages", 21, 225, 553, 184);
    FPages->SetFrameColour(SkinControlFrame);
    FInfoPage = new TInfoPage;
    FTagPage = new TTagPage;
    FPages->AddPage(FInfoPage, t.StandardTab);
    FPages->AddPage(FTagPage, Id3TabCaption());
    FSegmentPage = new TSegmentPage;
    FPages->AddPage(FSegmentPage, BuiltInSegmentTexts().Tab);
    FPages->SetCurrentIndex(0);
    FPages->setAccessibleName(t.PagesName);

    FBusyPanel = new TBusyPanel(this);
    // This is the same 190 x 50 size at which the panel draws its ground.
    FBusyPanel->setGeometry(201, 201, 190, 50);
    FJob = new TBackgroundJob(this);
    // The job emits Progressed through a queued call, so the panel is updated on the window's
    // thread, not on the work's thread.
    connect(FJob, &TBackgroundJob::Progressed, FBusyPanel, &TBusyPanel::ShowProgress);

    // Both icons share one spot; the loaded-file icon starts hidden, so the no-file icon is the
    // one shown at first.
    FLoadedIcon = Place(new QLabel(this), "LoadedIcon", 10, 430, 16, 16);
    FLoadedIcon->setPixmap(DrawFileStateIcon(true));
    FLoadedIcon->hide();
    FNoFileIcon = Place(new QLabel(this), "NoFileIcon", 10, 430, 16, 16);
    FNoFileIcon->setPixmap(DrawFileStateIcon(false));
    FStatusLine = new QLabel(t.Instructions, this);
    SetTextColour(FStatusLine, Qt::white);
    // The status line keeps the layout's font.
    FStatusLine->setFont(LayoutFont());
    Place(FStatusLine, "StatusLine", 30, 431, 552, 16);
    FStatusLine->setAccessibleName(t.Instructions);
    setAccessibleName(ApplicationTitle());

    // While running, the timer ticks once a second, and each tick calls FollowPreview through the
    // handler connected below.
    FPreviewTimer = new QTimer(this);
    FPreviewTimer->setObjectName(QStringLiteral("PreviewTimer"));
    FPreviewTimer->setInterval(1000);

    // The No file state: what needs a loaded file starts off.
    for (QWidget* w : std::initializer_list<QWidget*>{FSaveButton, FPlayButton, FStopButton})
        w->setEnabled(false);

    // This builds the tab chain: the segment bar links Play, Stop and the pages in, and the pages
    // then lead on to Open, Save and About.
    FSegment->JoinTabOrder({FPlayButton, FStopButton}, FPages);
    setTabOrder(FPages, FOpenButton);
    setTabOrder(FOpenButton, FSaveButton);
    setTabOrder(FSaveButton, FAboutButton);
    // The connecting steps come last, once every control they reach exists.
    ConnectHandlers();
    ConnectSegmentPage();
    CreateShortcuts();
    ConnectHistory();
}

void TEditorWindow::ConnectHandlers()
{
    // Wraps a member handler so that it runs inside Guarded; for example,
    // guard(&TEditorWindow::ShowAbout) gives a slot that calls ShowAbout through Guarded.
    auto guard = [this](void (TEditorWindow::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    // Closing calls close() directly, not through Guarded.
    connect(FTitleBar, &TTitleBar::CloseClicked, this, [this] { close(); });
    connect(FOpenButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ChooseAndOpenFile));
    connect(FSaveButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::SaveSegmentAs));
    connect(FAboutButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ShowAbout));
    connect(FPlayButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ChoosePreviewStart));
    connect(FStopButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::StopPreview));
    // DetailWanted is connected straight to StartDetail, outside Guarded.
    connect(FSegment, &TSegmentBar::DetailWanted, this, &TEditorWindow::StartDetail);
    connect(FSegment, &TSegmentBar::TimeRefused, this, [this](const QString& reason) { Announce(reason); });
    // A taken time clears the status message, while a refused one shows the reason the segment bar
    // gave.
    connect(FSegment, &TSegmentBar::TimeTaken, this, [this] { Announce(QString()); });
    connect(FSegment, &TSegmentBar::ViewMoved, this, [this] { Announce(FSegment->ViewText()); });
    connect(FPreviewTimer, &QTimer::timeout, this, [this] {
        Guarded([this] {
            try {
                // This runs on each tick; if it throws, the timer and the previewing state are
                // stopped before the error goes on.
                FollowPreview();
            } catch (...) {
                // Ticks go on under a message box: a player failing while polled would
                // otherwise raise a new box every second.
                FPreviewTimer->stop();
                SetPreviewing(false);
                // The error is rethrown so that Guarded still handles it after the timer has been
                // stopped.
                throw;
            }
        });
    });
}
