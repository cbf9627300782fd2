#include "UnitMP3Editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "BorderlessChrome.h"
#include "Mp3Error.h"
#include "Mpg123Player.h"
#include "SettingsFile.h"
#include "SkinPainter.h"
#include "EditorPictures.h"
#include "AppFolder.h"
#include "AboutBox.h"
#include "FormShadow.h"
#include "Mp3Cutter.h"

TFrmMP3Editor::TFrmMP3Editor(std::unique_ptr<TEditorPrompts> prompts)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      FPrompts(prompts ? std::move(prompts) : MakeDesktopPrompts())
{
    setObjectName(QStringLiteral("FrmMP3Editor"));
    setFixedSize(592, 452);
    CreateControls();
    FormCreate();
}

TFrmMP3Editor::~TFrmMP3Editor()
{
    // A window destroyed without being closed still stops its timer before the engine goes.
    if (TimerPos)
        TimerPos->stop();
}

void TFrmMP3Editor::FormCreate()
{
    // The program's folder is fixed on first use (a test may have chosen its own before).
    AppFolder();
    ApplyBuiltInTexts();
    ApplyRoundedShape(this, QRect(0, 0, width(), height()));

    FShadow = std::make_unique<TFormShadow>();
    FShadow->SetForm(this);
    FShadow->SetShadowColor(ShadowTint);

    FMp3 = std::make_unique<TMp3Cutter>(std::make_unique<TMpg123Player>());

    for (const char* genre : Mp3Genres)
        RzComboBox1->addItem(QString::fromLatin1(genre));
    RzComboBox1->setCurrentIndex(-1);

    // A missing marker picture is reported, and the window still opens.
    Guarded([this] { ResetMarkers(false); });

    // Centred on the desktop when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmMP3Editor::FormClose()
{
    // The timer stops first, so no tick can reach the engine after it is gone.
    TimerPos->stop();
    FMp3.reset();
    if (FShadow) {
        FShadow->SetForm(nullptr);
        FShadow.reset();
    }
    SaveSettings();
}

void TFrmMP3Editor::SaveSettings()
{
    const QString path = SettingsFileName();
    if (!WriteSettingsFile(path))
        ShowMessage(SettingsWriteFailure(path), ApplicationTitle(), TEditorPrompts::TIcon::Error);
}

void TFrmMP3Editor::closeEvent(QCloseEvent* event)
{
    if (FBusy) {
        FCloseWanted = true;
        event->ignore();
        return;
    }
    // The close is never refused; the close-down runs once however often close() is called.
    if (!FClosed) {
        FClosed = true;
        Guarded([this] { FormClose(); });
    }
    event->accept();
}

void TFrmMP3Editor::EndBusy()
{
    FBusy = false;
    if (FCloseWanted) {
        FCloseWanted = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TFrmMP3Editor::showEvent(QShowEvent* event)
{
    if (FShadow)
        FShadow->SetShown(true);
    QWidget::showEvent(event);
}

void TFrmMP3Editor::hideEvent(QHideEvent* event)
{
    if (FShadow)
        FShadow->SetShown(false);
    QWidget::hideEvent(event);
}

void TFrmMP3Editor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FSkin);
}

bool TFrmMP3Editor::PreviewTimerActive() const { return TimerPos->isActive(); }

void TFrmMP3Editor::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowEscapedError(QString::fromUtf8(error.what()));
    } catch (...) {
        // Nothing may leave an event handler: Qt cannot carry it on.
        ShowEscapedError(QStringLiteral("Unexpected error."));
    }
}

void TFrmMP3Editor::ShowEscapedError(const QString& text)
{
    ShowMessage(text, ApplicationTitle(), TEditorPrompts::TIcon::Error);
}

void TFrmMP3Editor::ShowMessage(const QString& text, const QString& caption, TEditorPrompts::TIcon icon)
{
    FPrompts->ShowMessage(this, text, caption, icon);
}

void TFrmMP3Editor::BtnAboutClick() { ShowAboutBox(this); }

void TFrmMP3Editor::RzCheckBox1Click()
{
    const bool on = RzCheckBox1->isChecked();
    for (QWidget* field : {static_cast<QWidget*>(RzEdit1), static_cast<QWidget*>(RzEdit2),
                           static_cast<QWidget*>(RzEdit3), static_cast<QWidget*>(RzComboBox1),
                           static_cast<QWidget*>(RzEdit5), static_cast<QWidget*>(RzEdit6),
                           static_cast<QWidget*>(RzEdit7)})
        field->setEnabled(on);
}
