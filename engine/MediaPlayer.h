#pragma once
#include <cstdint>
#include <string>

enum class TPlayerMode { NotReady, Stopped, Playing, Seeking, Paused, Open };

// The media player the engine drives for the length query and the preview.
// All times are milliseconds. Failures throw EMp3Error carrying the decoder's or the
// audio device's own text.
class TMediaPlayer {
public:
    virtual ~TMediaPlayer() = default;

    virtual void SetFileName(const std::string& fileName) = 0;
    // Opens the named file, closing one still open first.
    virtual void Open() = 0;
    virtual std::int32_t Length() = 0;
    // Where the next Play starts.
    virtual void SetPosition(std::int32_t ms) = 0;
    // Where the next Play stops.
    virtual void SetEndPos(std::int32_t ms) = 0;
    // Returns at once; the sound goes on in the background.
    virtual void Play() = 0;
    virtual TPlayerMode Mode() = 0;
    virtual std::int32_t Position() = 0;
    // Stops any sound and releases the file; harmless when nothing is open.
    virtual void Close() = 0;
};
