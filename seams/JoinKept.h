#pragma once
#include "Chapters.h"
#include "CutRequest.h"

// What a join of the request's ranges keeps of the source, worked out from the request and
// the analysis alone, as CarryOutJoin will plan it (the seam where a save's own plan of the
// stretches it writes takes over). Exact (layer 3): the stretches of PlanJoin, each removed
// stretch rounded to whole frames. Plain, and layers 1 and 2: the whole frames whose start
// each range holds, one after another. Ranges as JoinRangesFault accepts them.
TKeptAudio KeptOfJoin(const TCutRequest& request, const TMp3Analysis& source);
