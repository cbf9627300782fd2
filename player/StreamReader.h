#pragma once
#include <cstdint>

struct mpg123_handle_struct;
class TAudioStream;

// Where libmpg123 stands in an audio stream it reads through our callbacks.
struct TStreamCursor {
    TAudioStream* Stream = nullptr;
    std::int64_t Pos = 0;
};

// Opens the handle on the audio stream (TAudioStream) from its start: libmpg123 then reads
// only the frames a cut copies, through the stream's buffered reader, never the file
// itself. The cursor must outlive the handle's reading. MPG123_OK or libmpg123's error.
int OpenStreamReader(mpg123_handle_struct* handle, TStreamCursor& cursor);
