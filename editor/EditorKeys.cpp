// Every key of the window, bound in this one place from the key list's texts, to the part
// that answers it.
#include "EditorWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "JobRunner.h"
#include "KeyListTexts.h"
#include "PictureButton.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "TextFieldUndo.h"

namespace {
QList<QKeySequence> Sequences(const QStringList& texts)
{
    QList<QKeySequence> out;
    for (const QString& text : texts)
        out.append(QKeySequence::fromString(text, QKeySequence::PortableText));
    return out;
}
} // namespace

void TEditorWindow::BindKeys()
{
    const TKeyNames k = BuiltInKeyNames();
    const auto guarded = [this](std::function<void()> action) {
        return [this, action = std::move(action)] { Guarded(action); };
    };
    // With Ctrl (and F1, Insert) the keys act wherever the focus is, text fields included.
    // What needs no running work is held off while an open or a save runs.
    const struct {
        QStringList Keys;
        std::function<void()> Action;
        bool DuringWork;
    } anywhere[] = {
        {{k.Open}, [this] { ChooseAndOpenFile(); }, false},
        // Only what the mouse could do now: saving needs a loaded file and no preview.
        {{k.Save}, [this] { if (FSaveButton->isEnabled()) SaveSegmentAs(); }, false},
        {{k.Quit}, [this] { close(); }, true},
        {{k.KeyList}, [this] { ShowKeyList(); }, true},
        // Zoom about the mouse over the timeline, else about the thumb.
        {k.ZoomIn, [this] { FSegment->ZoomAboutFocus(1); }, true},
        {{k.ZoomOut}, [this] { FSegment->ZoomAboutFocus(-1); }, true},
        {{k.WholeFile}, [this] { FSegment->ShowWholeFile(); }, true},
        {{k.ZoomSelection}, [this] { FSegment->ZoomToSelection(); }, true},
        {{k.ZoomMarker}, [this] { FSegment->ZoomOntoMarker(); }, true},
        {{k.AddSegment}, [this] { AddSelectionToSegments(); }, false},
        {{k.Undo}, [this] { UndoWork(); }, false},
        {k.Redo, [this] { RedoWork(); }, false},
    };
    for (const auto& binding : anywhere) {
        for (const QKeySequence& sequence : Sequences(binding.Keys)) {
            auto* shortcut = new QShortcut(sequence, this);
            connect(shortcut, &QShortcut::activated, this, guarded(binding.Action));
            if (!binding.DuringWork)
                FJobs->HoldOff({shortcut});
        }
    }
    // A text field keeps the undo keys only while it holds a typed edit of its own not yet
    // taken, which they undo letter by letter as usual. Once the edit is taken (Enter,
    // leaving the field) they undo it as one of the window's steps.
    new TTextFieldUndo(this, Sequences({k.Undo}), Sequences(k.Redo));

    // The list's own keys, on the list alone: in a title being edited Delete deletes a
    // character and Enter takes the title.
    const std::pair<QString, std::function<void()>> onList[] = {
        {k.RemoveSegment, [this] { FSegmentPage->RemoveChosen(); }},
        {k.EditTitle, [this] { FSegmentPage->EditCurrentTitle(); }},
        {k.Enter, [this] {
             FSegmentPage->ChooseCurrent();
             FSegmentPage->EditCurrentTitle();
         }},
    };
    for (const auto& [key, action] : onList) {
        auto* shortcut = new QShortcut(Sequences({key}).front(), FSegmentPage->ListView(), nullptr, nullptr,
                                       Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, guarded(action));
    }
    BindPlainKeys(k);
}

void TEditorWindow::BindPlainKeys(const TKeyNames& k)
{
    // Keys without Ctrl, taken in keyPressEvent.
    const std::pair<QStringList, std::function<void()>> plain[] = {
        {{k.Space}, [this] { PlayOrStopSelection(); }},
        {{k.Escape}, [this] { if (FStopButton->isEnabled()) StopPreview(); }},
        {{k.StartToPosition}, [this] { FSegment->MarkerToPosition(true); }},
        {{k.EndToPosition}, [this] { FSegment->MarkerToPosition(false); }},
        // Cuts the selection out of the segment list (Delete is the list's own key).
        {{k.RemoveSelection}, [this] { RemoveSelectionFromSegments(); }},
        {{k.PositionToStart}, [this] { FSegment->PositionToMarker(true); }},
        {{k.PositionToEnd}, [this] { FSegment->PositionToMarker(false); }},
        // A push button has no use for Enter outside a dialog; here it presses it, as Space does.
        {{k.Enter, k.EnterKeypad}, [] {
             if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && button->isEnabled())
                 button->click();
         }},
    };
    for (const auto& [keys, action] : plain)
        for (const QKeySequence& sequence : Sequences(keys))
            FPlainKeys.emplace_back(sequence[0].key(), action);
}

void TEditorWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys without Ctrl reach the window only when the control with the focus has no use
    // for them (a space typed in a field stays a space, a button takes its own Space); they
    // never act while a text field has the focus, nor while work runs.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && !qobject_cast<QLineEdit*>(QApplication::focusWidget()) && !FJobs->Running()) {
        for (const auto& [key, action] : FPlainKeys)
            if (key == event->key()) {
                Guarded(action);
                event->accept();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}
