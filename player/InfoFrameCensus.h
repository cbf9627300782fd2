#pragma once
#include <cstdint>
#include <vector>

struct mpg123_handle_struct;

// libmpg123 passes over an encoder's "Xing"/"Info" frame only at the start of a stream; one
// further on (where two files were joined) or a "VBRI" frame it decodes as audio. The cut
// never copies such frames and counts no time for them, so the player leaves them out too.
// Returns the numbers, counted as libmpg123 counts frames, of the such frames it decodes,
// ascending; none when the pass disagrees with libmpg123's own count of streamFrames.
// Leaves the stream at its start.
std::vector<std::int64_t> FindInfoFrames(mpg123_handle_struct* handle, std::int64_t streamFrames);
