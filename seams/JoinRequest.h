#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CutRequest.h"

// A seam of a join: where it falls in the new file and how many frames around it were
// encoded anew (0 where the join falls on frame boundaries without re-encoding).
struct TJoinSeam {
    TMilliseconds AtMs = 0;
    std::int64_t ReencodedFrames = 0;
};

struct TJoinOutcome {
    TCutOutcome Cut;
    std::vector<TJoinSeam> Seams;
};

// What is wrong with the ranges of a join of a file durationMs long (out of order,
// overlapping, starting at or past its end, none); empty when they can be joined. A range
// without an end runs to the end of the file; ends past it are held to it.
std::string JoinRangesFault(const std::vector<TTimeRange>& ranges, TMilliseconds durationMs);

// Joins the request's ranges of the source, in order, into one new file with the tags a
// cut gives it. Exact (layer 3 of one format): gapless players play the kept samples one
// range after another; the frames outside short windows around each seam are copied as
// they stand and each window is encoded anew, so that a seam is not heard. Copied frames
// keep their place in the frame grid: each removed stretch is rounded to whole frames (see
// PlanJoin). Plain, and for layer 1 and 2: whole frames copied on frame boundaries, each
// range taking the frames whose start time it holds.
// Ranges that JoinRangesFault finds fault with throw std::invalid_argument. Refuses,
// reports and stops as CarryOutCut does; read and write failures throw EMp3Error and
// leave no output.
TJoinOutcome CarryOutJoin(const TCutRequest& request, const TMp3Analysis& source, const TId3v2Source& id3v2,
                          TJobProgress* progress = nullptr);
