#pragma once
#include <string>

#include "Milliseconds.h"

enum class TPlayerMode { Stopped, Playing };

// The media player the engine drives for the preview. Failures throw EMp3Error carrying
// the decoder's or the audio device's own text.
class TMediaPlayer {
public:
    virtual ~TMediaPlayer() = default;

    virtual void SetFileName(const std::string& fileName) = 0;
    // Opens the named file, closing one still open first. A player may keep the file it
    // has open when it is the same, unchanged one, rather than read it through again.
    virtual void Open() = 0;
    // Where the next Play starts.
    virtual void SetPosition(TMilliseconds ms) = 0;
    // Where the next Play stops.
    virtual void SetEndPos(TMilliseconds ms) = 0;
    // Returns at once; the sound goes on in the background.
    virtual void Play() = 0;
    virtual TPlayerMode Mode() = 0;
    virtual TMilliseconds Position() = 0;
    // Stops any sound; the file stays open for the next Play.
    virtual void Stop() = 0;
    // Stops any sound and releases the file; harmless when nothing is open.
    virtual void Close() = 0;
};
