#pragma once

struct mpg123_handle_struct;

// The samples libmpg123 hands out: signed 16-bit, or 32-bit float (which it does not clip).
enum class TSampleFormat { Signed16, Float32 };

// Lets libmpg123 decode at any rate it knows, in the sample format with the given channel
// setting (MPG123_MONO, MPG123_STEREO or both), and nothing else.
void AllowEveryRate(mpg123_handle_struct* handle, int channels, TSampleFormat format = TSampleFormat::Signed16);

// From now on the stream's first rate only, in the sample format with the given channel
// setting: a stream that changes its rate midway ends there.
void KeepRate(mpg123_handle_struct* handle, long rate, int channels, TSampleFormat format = TSampleFormat::Signed16);

// Whether libmpg123 has an output format at this rate.
bool IsOutputRate(long rate);
