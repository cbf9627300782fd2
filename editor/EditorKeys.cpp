// The window's keys and its status announcements.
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
        {QKeySequence(Qt::Key_F1), &TEditorWindow::ShowKeyList},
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
    // Zoom about the mouse over the timeline, else about the thumb; Ctrl+0 the whole file.
    const std::pair<QKeySequence, int> zooms[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 1}, {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}, {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto& [sequence, steps] : zooms)
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, [this, steps = steps] {
            if (steps == 0)
                FSegment->ShowWholeFile();
            else
                FSegment->ZoomAboutFocus(steps);
        });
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
    // Cuts the selection out of the segment list (Delete is the list's own key).
    case Qt::Key_X: RemoveSelectionFromSegments(); break;
    case Qt::Key_BracketLeft: FSegment->PositionToMarker(true); break;
    case Qt::Key_BracketRight: FSegment->PositionToMarker(false); break;
    // A push button has no use for Enter outside a dialog; here it presses it, as Space does.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && button->isEnabled())
            button->click();
        break;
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
