/*
 * Runs one ComputeLoudnessEnvelope at a time on a background thread that shares a cancel flag with
 * this object. Start cancels and joins the previous run before it launches the next.
 */
#include "EnvelopeWorker.h"

#include <utility>

TEnvelopeWorker::~TEnvelopeWorker()
{
    Cancel();
}

void TEnvelopeWorker::Cancel()
{
    if (FCancel)
        FCancel->store(true);
    if (FThread.joinable())
        FThread.join();
    FCancel.reset();
}

void TEnvelopeWorker::Start(const std::string& fileName, int columns, TEnvelopeReport report, TEnvelopeSpan span)
{
    Cancel();
    // Each run owns a fresh flag, captured by value, so the thread keeps it alive after FCancel is
    // reset or replaced.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    FCancel = cancel;
    FThread = std::thread([fileName, columns, cancel, span, report = std::move(report)] {
        // Partial reports stop as soon as the run is cancelled; the final one is not made.
        const TEnvelopeReport progress = [&](const TLoudnessEnvelope& partial) {
            if (report && !cancel->load())
                report(partial);
        };
        const TLoudnessEnvelope envelope = ComputeLoudnessEnvelope(fileName, columns, *cancel, progress, span);
        if (report && !cancel->load())
            report(envelope);
    });
}
