/*
 * Run starts the work on a std::thread and keeps the caller's events moving in a local QEventLoop
 * until the worker posts a quit. Report, reached through the work's TJobProgress, passes each
 * count to the step watch, posts a Progressed signal only when the whole percent changes, and
 * answers whether the work should go on.
 */
#include "BackgroundJob.h"

#include <QEventLoop>
#include <QPointer>
#include <exception>
#include <thread>

TBackgroundJob::TOutcome TBackgroundJob::Run(const std::function<void(TJobProgress&)>& work)
{
    FCancel = false;
    FPercent = -1;
    FRunning = true;
    QEventLoop loop;
    std::exception_ptr error;
    bool cancelled = false;
    TJobProgress progress([this](std::int64_t done, std::int64_t total) { return Report(done, total); });
    std::thread worker([&] {
        try {
            work(progress);
        } catch (const EJobCancelled&) {
            cancelled = true;
        } catch (...) {
            error = std::current_exception();
        }
        // Queued after every report, so the loop has shown them all when it ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    FRunning = false;
    if (error)
        std::rethrow_exception(error);
    return cancelled ? TOutcome::Cancelled : TOutcome::Done;
}

bool TBackgroundJob::Report(std::int64_t done, std::int64_t total)
{
    if (FWatch)
        FWatch(done, total);
    // Whole percent by integer division, e.g. done 37 of total 200 gives 18; a total of zero or
    // less gives 0, so no division by zero happens.
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    if (percent != FPercent) {
        FPercent = percent;
        QMetaObject::invokeMethod(this, [this, percent] { emit Progressed(percent); }, Qt::QueuedConnection);
    }
    return !FCancel;
}
