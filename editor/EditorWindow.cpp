#include "EditorWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "AboutBox.h"
#include "AppFolder.h"
#include "BorderlessChrome.h"
#include "BusyPanel.h"
#include "EditorFonts.h"
#include "FormShadow.h"
#include "JobRunner.h"
#include "KeyListDialog.h"
#include "EnvelopeWorker.h"
#include "Mp3Cutter.h"
#include "Mpg123Player.h"
#include "ReasonText.h"
#include "SegmentBar.h"
#include "SettingsFile.h"
#include "SkinPainter.h"
#include "StatusLine.h"

namespace {
// The main window is a window to assistive technology, as the dialogs are; a plain widget
// would be a "filler".
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TEditorWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

void TEditorWindow::InstallAccessibleRole()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MainWindowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

TEditorWindow::TEditorWindow(std::unique_ptr<TEditorPrompts> prompts)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      FPrompts(prompts ? std::move(prompts) : MakeDesktopPrompts()),
      FMessages(BuiltInMessages())
{
    InstallAccessibleRole();
    setObjectName(QStringLiteral("EditorWindow"));
    // The skinned default size is the least; the size it had when last closed comes back.
    setMinimumSize(DefaultSize);
    // The program's folder is fixed on first use (a test may have chosen its own before).
    AppFolder();
    FSettings = ReadSettingsFile(SettingsFileName());
    resize(DefaultSize.expandedTo(QSize(FSettings.WindowWidth, FSettings.WindowHeight)));
    setMouseTracking(true);
    FRemembered = ReadRememberedWork(RememberedWorkFileName());
    setAcceptDrops(true);
    InstallFontSubstitutes();
    setFont(BuiltInFont());
    QApplication::setApplicationDisplayName(ApplicationTitle());
    setWindowTitle(ApplicationTitle());

    CreateControls();
    Relayout();

    FShadow = std::make_unique<TFormShadow>();
    FShadow->SetForm(this);
    FShadow->SetShadowColor(ShadowTint);

    FMp3 = std::make_unique<TMp3Cutter>(std::make_unique<TMpg123Player>());
    FEnvelope = std::make_unique<TEnvelopeWorker>();
    FDetail = std::make_unique<TEnvelopeWorker>();

    FSegment->ResetMarkers(false);

    // Centred on the desktop when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TEditorWindow::~TEditorWindow()
{
    // A window destroyed without being closed still stops its timer before the engine goes.
    if (FPreviewTimer)
        FPreviewTimer->stop();
    // The envelopes' threads end before the window their reports are queued to.
    FEnvelope.reset();
    FDetail.reset();
}

void TEditorWindow::CloseDown()
{
    // The timer stops first, so no tick can reach the engine after it is gone.
    FPreviewTimer->stop();
    FEnvelope.reset();
    FDetail.reset();
    FMp3.reset();
    if (FShadow) {
        FShadow->SetForm(nullptr);
        FShadow.reset();
    }
    SaveRememberedWork();
    // The size is written once it has left the default, and from then on.
    const QSize size = isMaximized() ? normalGeometry().size() : this->size();
    if (size != DefaultSize || FSettings.WindowWidth > 0) {
        FSettings.WindowWidth = size.width();
        FSettings.WindowHeight = size.height();
    }
    SaveSettings();
}

void TEditorWindow::SaveSettings()
{
    const QString path = SettingsFileName();
    QString reason;
    if (!WriteSettingsFile(path, FSettings, &reason))
        ShowMessage(SettingsWriteFailure(path, reason), FMessages.Ms_Error, TEditorPrompts::TIcon::Error);
}

void TEditorWindow::closeEvent(QCloseEvent* event)
{
    if (FJobs->Running()) {
        FCloseWanted = true;
        event->ignore();
        return;
    }
    // The close is never refused; the close-down runs once however often close() is called.
    if (!FClosed) {
        FClosed = true;
        Guarded([this] { CloseDown(); });
    }
    event->accept();
}

TBackgroundJob* TEditorWindow::Job() const { return FJobs->Job(); }

TBackgroundJob::TOutcome TEditorWindow::RunJob(const QString& busyText, const std::function<void(TJobProgress&)>& work)
{
    // The player lets go of the source before the worker reads it; no preview starts
    // meanwhile, its buttons being held off.
    if (FPreviewTimer->isActive())
        StopPreview();
    return FJobs->Run(busyText, work);
}

void TEditorWindow::showEvent(QShowEvent* event)
{
    if (FShadow)
        FShadow->SetShown(true);
    QWidget::showEvent(event);
}

void TEditorWindow::hideEvent(QHideEvent* event)
{
    if (FShadow)
        FShadow->SetShown(false);
    QWidget::hideEvent(event);
}

void TEditorWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FSkin);
}

bool TEditorWindow::PreviewTimerActive() const { return FPreviewTimer->isActive(); }

void TEditorWindow::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const EMp3Error& error) {
        ShowMessage(ReasonText(error), ApplicationTitle(), TEditorPrompts::TIcon::Error);
    } catch (const std::exception& error) {
        ShowMessage(UnexpectedReasonText(QString::fromUtf8(error.what())), ApplicationTitle(),
                    TEditorPrompts::TIcon::Error);
    } catch (...) {
        // Nothing may leave an event handler: Qt cannot carry it on.
        ShowMessage(UnexpectedReasonText({}), ApplicationTitle(), TEditorPrompts::TIcon::Error);
    }
}

void TEditorWindow::ShowMessage(const QString& text, const QString& caption, TEditorPrompts::TIcon icon)
{
    FBusyPanel->hide();
    FPrompts->ShowMessage(this, text, caption, icon);
}

void TEditorWindow::ShowAbout() { ShowAboutBox(this); }

void TEditorWindow::ShowKeyList() { ShowKeyListDialog(this); }
