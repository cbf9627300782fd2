// The window's keys, its status announcements and its loudness picture.
#include "EditorWindow.h"
#include "FileNameBytes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "BackgroundJob.h"
#include "EnvelopeWorker.h"
#include "Mp3Cutter.h"
#include "PictureButton.h"
#include "SegmentBar.h"
#include "Waveform.h"

namespace {
// The main window is a window to assistive technology, as the dialogs are; a plain widget
// would be a "filler".
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TEditorWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
}

void TEditorWindow::InstallAccessibleRole()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MainWindowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TEditorWindow::CreateShortcuts()
{
    // With Ctrl (and F1) the keys act wherever the focus is, text fields included.
    const std::pair<QKeySequence, void (TEditorWindow::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), &TEditorWindow::ChooseAndOpenFile},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &TEditorWindow::SaveSegmentAs},
        {QKeySequence(Qt::Key_F1), &TEditorWindow::ShowAbout},
    };
    for (const auto& [sequence, handler] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [this, handler] {
            // Only what the mouse could do now: saving needs a loaded file and no preview.
            if (handler == &TEditorWindow::SaveSegmentAs && !FSaveButton->isEnabled())
                return;
            Guarded([this, handler] { (this->*handler)(); });
        });
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            [this] { close(); });
    // Only while an open or a save runs, wherever the focus is; otherwise Escape stops a
    // preview or closes a popup as before.
    FCancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FCancelKey->setEnabled(false);
    connect(FCancelKey, &QShortcut::activated, this, [this] { FJob->Cancel(); });
}

void TEditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys without Ctrl reach the window only when the control with the focus has no use
    // for them (a space typed in a field stays a space, a button takes its own Space); and
    // they never act while a text field has the focus.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space: Guarded([this] { PlayOrStopSelection(); }); break;
    case Qt::Key_Escape:
        if (FStopButton->isEnabled())
            Guarded([this] { StopPreview(); });
        break;
    case Qt::Key_I: FSegment->MarkerToPosition(true); break;
    case Qt::Key_O: FSegment->MarkerToPosition(false); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TEditorWindow::Announce(const QString& text, bool shown)
{
    if (shown)
        FStatusLine->setText(text);
    FStatusLine->setAccessibleName(text);
    QAccessibleEvent changed(FStatusLine, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TEditorWindow::StartEnvelope(const QString& path)
{
    TWaveform* wave = FSegment->Waveform();
    wave->Clear();
    const int run = ++FEnvelopeRun;
    QPointer<TEditorWindow> self(this);
    // The picture spans the timeline the markers count in, not the whole decoded stream.
    const TGaplessTimeline& timeline = FMp3->Analysis().Timeline;
    const TEnvelopeSpan span{timeline.RawStart, timeline.Samples};
    FEnvelope->Start(FileNameBytes(path), wave->width(), [self, run](const TLoudnessEnvelope& envelope) {
        // On the worker's thread: the picture is drawn on the window's.
        QMetaObject::invokeMethod(
            self.data(),
            [self, run, envelope] {
                if (self && run == self->FEnvelopeRun)
                    self->FSegment->Waveform()->SetPeaks(envelope.Peaks, envelope.Done);
            },
            Qt::QueuedConnection);
    }, span);
}
