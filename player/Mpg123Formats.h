#pragma once

struct mpg123_handle_struct;

// Lets libmpg123 decode at any rate it knows, as signed 16-bit with the given channel
// setting (MPG123_MONO or MPG123_STEREO), and nothing else.
void AllowEveryRate(mpg123_handle_struct* handle, int channels);

// From now on the stream's first rate only, as signed 16-bit with the given channel
// setting: a stream that changes its rate midway ends there.
void KeepRate(mpg123_handle_struct* handle, long rate, int channels);

// Whether libmpg123 has an output format at this rate.
bool IsOutputRate(long rate);
