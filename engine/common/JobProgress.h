#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>

// Thrown out of a long job (an analysis, a save) whose caller asked it to stop. It is not
// an EMp3Error: nothing failed, so there is nothing to tell the user.
class EJobCancelled : public std::runtime_error {
public:
    EJobCancelled() : std::runtime_error("cancelled") {}
};

// How far a long job has come, and its caller's way to stop it: the job reports per block
// it reads or writes, so a stop is seen within one block.
class TJobProgress {
public:
    // done of total (bytes; total 0 while not known); false asks the job to stop.
    using TReport = std::function<bool(std::int64_t done, std::int64_t total)>;

    explicit TJobProgress(TReport report) : FReport(std::move(report)) {}

    void SetTotal(std::int64_t total) { FTotal = total; }
    // Reports done (never less than before); throws EJobCancelled when asked to stop.
    void Reach(std::int64_t done);
    // Asks again where the job stands, for work that moves it no further (a walk up to a
    // cut, the search for the first frame).
    void Check() { Reach(FDone); }

private:
    TReport FReport;
    std::int64_t FDone = 0;
    std::int64_t FTotal = 0;
};
