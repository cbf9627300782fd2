#include "JobRunner.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

#include "BusyPanel.h"
#include "ScopeExit.h"

TJobRunner::TJobRunner(QWidget* window, TBusyPanel* panel)
    : QObject(window), FPanel(panel), FJob(new TBackgroundJob(this)),
      // Only while work runs, wherever the focus is; otherwise Escape stops a preview or
      // closes a popup as before.
      FCancelKey(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    FCancelKey->setEnabled(false);
    connect(FCancelKey, &QShortcut::activated, FJob, [this] { FJob->Cancel(); });
    connect(FJob, &TBackgroundJob::Progressed, FPanel, &TBusyPanel::ShowProgress);
}

void TJobRunner::HoldOff(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        FControls.append(control);
}

void TJobRunner::HoldOff(const QList<QShortcut*>& keys)
{
    for (QShortcut* key : keys)
        FKeys.append(key);
}

void TJobRunner::SetHeldOff(bool off)
{
    if (off) {
        FControlsWere.clear();
        FKeysWere.clear();
    }
    for (qsizetype i = 0; i < FControls.size(); ++i) {
        if (off)
            FControlsWere.append(FControls[i] && FControls[i]->isEnabled());
        if (FControls[i])
            FControls[i]->setEnabled(off ? false : FControlsWere[i]);
    }
    for (qsizetype i = 0; i < FKeys.size(); ++i) {
        if (off)
            FKeysWere.append(FKeys[i] && FKeys[i]->isEnabled());
        if (FKeys[i])
            FKeys[i]->setEnabled(off ? false : FKeysWere[i]);
    }
}

TBackgroundJob::TOutcome TJobRunner::Run(const QString& busyText, const std::function<void(TJobProgress&)>& work)
{
    // Disabling a control takes the focus from it: it goes back there when the work ends, so
    // the keyboard goes on where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    FPanel->ShowBusy(busyText);
    FCancelKey->setEnabled(true);
    SetHeldOff(true);
    const TScopeExit ended([this, focused] {
        SetHeldOff(false);
        if (focused && focused->isEnabled() && focused->isVisible() && !QApplication::focusWidget())
            focused->setFocus();
        FCancelKey->setEnabled(false);
        FPanel->hide();
        emit Ended();
    });
    return FJob->Run(work);
}
