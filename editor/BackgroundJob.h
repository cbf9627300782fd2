#pragma once
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>

#include "JobProgress.h"

// Runs the window's long work (an analysis, a save) on a thread of its own. Run returns
// when the work has ended; meanwhile the window's events go on in a local loop, so it
// repaints, answers, and can ask the work to stop.
class TBackgroundJob : public QObject {
    Q_OBJECT
public:
    enum class TOutcome { Done, Cancelled };

    explicit TBackgroundJob(QObject* parent = nullptr) : QObject(parent) {}

    // Runs work, which reports to the progress it is given, until it ends. An error it
    // throws is thrown again here, on the caller's thread; a stop gives Cancelled.
    TOutcome Run(const std::function<void(TJobProgress&)>& work);
    bool Running() const { return FRunning; }
    // Asks the running work to stop at its next block; from any thread.
    void Cancel() { FCancel = true; }
    // Called on the work's thread at each report, before a stop is looked for.
    void SetStepWatch(std::function<void(std::int64_t done, std::int64_t total)> watch) { FWatch = std::move(watch); }

signals:
    // The share of the work done, 0 to 100, on the caller's thread; sent when it changes.
    void Progressed(int percent);

private:
    bool Report(std::int64_t done, std::int64_t total);

    std::atomic<bool> FCancel = false;
    bool FRunning = false;
    int FPercent = -1; // the work's thread's last report
    std::function<void(std::int64_t, std::int64_t)> FWatch;
};
