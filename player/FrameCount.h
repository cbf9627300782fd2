#pragma once
#include <atomic>
#include <cstdint>

struct mpg123_handle_struct;

// One pass over the whole stream, as libmpg123 parses it: how many frames it will decode.
// Leaves the stream at its start, its length and seek index known to libmpg123. A count
// stopped by `cancel` holds only the frames before it.
std::int64_t CountDecodedFrames(mpg123_handle_struct* handle, const std::atomic<bool>* cancel = nullptr);
