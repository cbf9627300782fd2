#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "GaplessTimeline.h"
#include "JobProgress.h"
#include "Milliseconds.h"
#include "SilenceFinder.h"

// Split points at the silences of a file, judged on its decoded samples (one channel mixed
// from all): the middle of every stretch quiet enough and long enough (see TQuietRuns), in
// milliseconds of the file's timeline. The whole stream is decoded once. Throws EMp3Error
// naming the file when it cannot be decoded or breaks off; a scan stopped by `cancel`
// gives the points found so far. With progress, reports the samples decoded of the
// timeline's and throws EJobCancelled when it asks to stop.
std::vector<TMilliseconds> FindSilences(const std::string& fileName, const TGaplessTimeline& timeline,
                                        TSilenceSettings settings,
                                        const std::atomic<bool>* cancel = nullptr,
                                        TJobProgress* progress = nullptr);
