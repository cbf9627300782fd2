#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

struct mpg123_handle_struct;

// One pass over the whole stream, as libmpg123 parses it: how many frames it will decode,
// and which of them are an encoder's "Xing"/"Info"/"VBRI" header frames. libmpg123 passes
// over such a frame only at the start of a stream; one further on (where two files were
// joined) or a "VBRI" frame it decodes as audio. The cut never copies them and counts no
// time for them, so the player leaves them out too.
struct TStreamCensus {
    std::int64_t Frames = 0;
    std::vector<std::int64_t> InfoFrames; // libmpg123's frame numbers, ascending
};

// Leaves the stream at its start, its length and seek index known to libmpg123. A census
// stopped by `cancel` counts only the frames before it.
TStreamCensus TakeCensus(mpg123_handle_struct* handle, const std::atomic<bool>* cancel = nullptr);
