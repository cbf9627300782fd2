#pragma once
#include <string>

#include "GaplessTimeline.h"
#include "JobProgress.h"
#include "LoudnessMeter.h"

// The loudness of the samples a gapless player plays of a file (the timeline's, from the
// file's audio stream as the preview decodes it), decoded by libmpg123 at the file's own
// rate and channels as floats, so that no sample is clipped or rounded before it is
// measured. The result's SamplePeak is what a raised gain must keep below 1. Throws
// EMp3Error naming the file when it cannot be decoded or breaks off; with progress,
// reports the samples decoded of the timeline's end and throws EJobCancelled when asked to
// stop. The meter returned can join others in AlbumLoudness.
TLoudnessMeter MeasureFileLoudness(const std::string& fileName, const TGaplessTimeline& timeline,
                                   TJobProgress* progress = nullptr);
