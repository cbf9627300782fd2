#pragma once
#include <cstdint>

struct mpg123_handle_struct;
class TAudioStream;

// Where libmpg123 stands in an audio stream it reads through our callbacks.
struct TStreamCursor {
    TAudioStream* Stream = nullptr;
    std::int64_t Pos = 0;
};

// What every reader of the audio stream asks of libmpg123: every frame the cut copies is
// decoded, so no gapless trimming, no trust in a frame count announced by an Info/Xing
// frame, damaged stretches of any size stepped over; a stream that changes its format
// midway ends there instead of overrunning the fixed output format.
void ReadEveryFrame(mpg123_handle_struct* handle);

// Opens the handle on the audio stream (TAudioStream) from its start: libmpg123 then reads
// only the frames a cut copies, through the stream's buffered reader, never the file
// itself. The cursor must outlive the handle's reading. MPG123_OK or libmpg123's error.
int OpenStreamReader(mpg123_handle_struct* handle, TStreamCursor& cursor);
