/*
 * Keeps a job's progress from ever going back and from passing a known total, then asks the
 * caller's report whether to go on.
 */
#include "JobProgress.h"

#include <algorithm>

void TJobProgress::Reach(std::int64_t done)
{
    FDone = std::max(FDone, FTotal > 0 ? std::min(done, FTotal) : done);
    if (FReport && !FReport(FDone, FTotal))
        throw EJobCancelled();
}
