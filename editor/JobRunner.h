#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "BackgroundJob.h"

class QShortcut;
class QWidget;
class TBusyPanel;

// The one way the window runs long work (an open's analysis, a save, a silence scan): the
// busy panel shows it, Escape asks it to stop, and whatever cannot run meanwhile (the
// controls and keys handed to HoldOff) is off until it ends, each put back as it was. The
// window answers meanwhile: it repaints and takes typing in the tag fields.
class TJobRunner : public QObject {
    Q_OBJECT
public:
    TJobRunner(QWidget* window, TBusyPanel* panel);

    // Off while work runs.
    void HoldOff(const QList<QWidget*>& controls);
    void HoldOff(const QList<QShortcut*>& keys);

    // Runs work under the panel with the text until it ends; an error it throws is thrown
    // again here.
    TBackgroundJob::TOutcome Run(const QString& busyText, const std::function<void(TJobProgress&)>& work);
    bool Running() const { return FJob->Running(); }
    TBackgroundJob* Job() const { return FJob; }

signals:
    // A run has ended and everything held off is back.
    void Ended();

private:
    void SetHeldOff(bool off);

    TBusyPanel* FPanel;
    TBackgroundJob* FJob;
    QShortcut* FCancelKey;
    QList<QPointer<QWidget>> FControls;
    QList<QPointer<QShortcut>> FKeys;
    QList<bool> FControlsWere;  // as they were when the run began
    QList<bool> FKeysWere;
};
