#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "LoudnessEnvelope.h"

// One envelope computation at a time, on a thread of its own. Start cancels the running
// one first; Cancel and the destructor stop it and wait (at most one frame's decoding).
// The report runs on the worker thread: with the partial envelopes while it decodes, then
// once with the final one, unless cancelled. After Cancel returns no report runs any more.
class TEnvelopeWorker {
public:
    TEnvelopeWorker() = default;
    ~TEnvelopeWorker();
    TEnvelopeWorker(const TEnvelopeWorker&) = delete;
    TEnvelopeWorker& operator=(const TEnvelopeWorker&) = delete;

    void Start(const std::string& fileName, int columns, TEnvelopeReport report, TEnvelopeSpan span = {});
    void Cancel();

private:
    std::thread FThread;
    std::shared_ptr<std::atomic<bool>> FCancel;
};
