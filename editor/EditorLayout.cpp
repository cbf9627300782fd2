// The window's own controls at their layout places, and what their signals start.
#include "EditorWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>
#include <QTimer>

#include "BorderlessChrome.h"
#include "JobRunner.h"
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
#include "StatusLine.h"
#include "TagPage.h"
#include "TitleBar.h"

void TEditorWindow::Relayout()
{
    const int more = width() - DefaultSize.width();
    const int taller = height() - DefaultSize.height();
    // Half of the height gained goes to the waveform, half to the pages.
    const int waveMore = taller / 2 / 2 * 2;
    FSkin = PaintSkin(TSkinLayout{size(), 104, 424 + taller});
    PaintHeadphones(FSkin, QPoint(16, 26));
    FTitleBar->setGeometry(0, 0, width(), 105);
    FAboutButton->move(515 + more, FAboutButton->y());
    FPlayButton->move(393 + more, FPlayButton->y());
    FStopButton->move(484 + more, FStopButton->y());
    FSegment->SetRoom(width(), waveMore);
    FPages->setGeometry(21, 225 + waveMore, 553 + more, 184 + taller - waveMore);
    FBusyPanel->move((width() - FBusyPanel->width()) / 2, 201 + taller / 2);
    for (QLabel* icon : {FLoadedIcon, FNoFileIcon})
        icon->move(10, 430 + taller);
    FStatusLine->setGeometry(30, 431 + taller, 552 + more, 16);
    ApplyRoundedShape(this, rect());
    update();
}

Qt::Edges TEditorWindow::EdgesAt(QPoint pos) const
{
    constexpr int grip = 6;
    Qt::Edges edges;
    if (pos.x() < grip)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - grip)
        edges |= Qt::RightEdge;
    if (pos.y() >= height() - grip)
        edges |= Qt::BottomEdge;
    return edges;
}

void TEditorWindow::mousePressEvent(QMouseEvent* event)
{
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (edges && event->button() == Qt::LeftButton && !isMaximized() && windowHandle()) {
        windowHandle()->startSystemResize(edges);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TEditorWindow::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::Edges edges = isMaximized() ? Qt::Edges() : EdgesAt(event->position().toPoint());
    const bool corner = edges.testFlag(Qt::BottomEdge) && (edges & (Qt::LeftEdge | Qt::RightEdge));
    if (corner)
        setCursor(edges.testFlag(Qt::RightEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    else if (edges)
        setCursor(edges.testFlag(Qt::BottomEdge) ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TEditorWindow::resizeEvent(QResizeEvent* event)
{
    if (FTitleBar)
        Relayout();
    QWidget::resizeEvent(event);
}

void TEditorWindow::ToggleMaximised()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TEditorWindow::CreateControls()
{
    FTitleBar = new TTitleBar(this);
    CreateButtons();
    CreatePages();
    CreateFoot();

    FPreviewTimer = new QTimer(this);
    FPreviewTimer->setObjectName(QStringLiteral("PreviewTimer"));
    FPreviewTimer->setInterval(1000);

    // The No file state: what needs a loaded file starts off.
    for (QWidget* w : std::initializer_list<QWidget*>{FSaveButton, FPlayButton, FStopButton})
        w->setEnabled(false);
    // What cannot run while an open or a save does; the tag fields take typing meanwhile.
    FJobs->HoldOff({FOpenButton, FSaveButton, FPlayButton, FSegmentPage});

    FSegment->JoinTabOrder({FPlayButton, FStopButton}, FPages);
    setTabOrder(FPages, FOpenButton);
    setTabOrder(FOpenButton, FSaveButton);
    setTabOrder(FSaveButton, FAboutButton);
    ConnectHandlers();
    ConnectSegmentPage();
    BindKeys();
    ConnectHistory();
}

void TEditorWindow::CreateButtons()
{
    const TEditorTexts t = BuiltInEditorTexts();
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
        b->setAccessibleName(b->text().remove(QLatin1Char(' ')));
    }
    FPlayButton->setToolTip(t.PlayHint.arg(keys.Space));
    FStopButton->setToolTip(HintWithKeys(FStopButton->accessibleName(), {keys.Space, keys.Escape}));
}

void TEditorWindow::CreatePages()
{
    const TEditorTexts t = BuiltInEditorTexts();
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
}

void TEditorWindow::CreateFoot()
{
    const TEditorTexts t = BuiltInEditorTexts();
    FBusyPanel = new TBusyPanel(this);
    FBusyPanel->setGeometry(201, 201, 190, 50);
    FJobs = new TJobRunner(this, FBusyPanel);

    FLoadedIcon = Place(new QLabel(this), "LoadedIcon", 10, 430, 16, 16);
    FLoadedIcon->setPixmap(DrawFileStateIcon(true));
    FLoadedIcon->hide();
    FNoFileIcon = Place(new QLabel(this), "NoFileIcon", 10, 430, 16, 16);
    FNoFileIcon->setPixmap(DrawFileStateIcon(false));
    FStatusLine = new TStatusLine(t.Instructions, this);
    FStatusLine->setGeometry(30, 431, 552, 16);
    setAccessibleName(ApplicationTitle());
}

void TEditorWindow::ConnectHandlers()
{
    auto guard = [this](void (TEditorWindow::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(FTitleBar, &TTitleBar::CloseClicked, this, [this] { close(); });
    connect(FTitleBar, &TTitleBar::DoubleClicked, this, &TEditorWindow::ToggleMaximised);
    connect(FOpenButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ChooseAndOpenFile));
    connect(FSaveButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::SaveSegmentAs));
    connect(FAboutButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ShowAbout));
    connect(FPlayButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::ChoosePreviewStart));
    connect(FStopButton, &QAbstractButton::clicked, this, guard(&TEditorWindow::StopPreview));
    connect(FSegment, &TSegmentBar::DetailWanted, this, &TEditorWindow::StartDetail);
    connect(FSegment, &TSegmentBar::TimeRefused, FStatusLine, [this](const QString& reason) { FStatusLine->Announce(reason); });
    connect(FSegment, &TSegmentBar::TimeTaken, FStatusLine, [this] { FStatusLine->Announce(QString()); });
    connect(FSegment, &TSegmentBar::ViewMoved, FStatusLine, [this] { FStatusLine->Announce(FSegment->ViewText()); });
    // A close asked for while work ran follows its end.
    connect(FJobs, &TJobRunner::Ended, this, [this] {
        if (FCloseWanted) {
            FCloseWanted = false;
            QTimer::singleShot(0, this, [this] { close(); });
        }
    });
    connect(FPreviewTimer, &QTimer::timeout, this, [this] {
        Guarded([this] {
            try {
                FollowPreview();
            } catch (...) {
                // Ticks go on under a message box: a player failing while polled would
                // otherwise raise a new box every second.
                FPreviewTimer->stop();
                SetPreviewing(false);
                throw;
            }
        });
    });
}
