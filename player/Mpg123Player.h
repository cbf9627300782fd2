#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "MediaPlayer.h"
#include "Mpg123Decoder.h"
#include "SdlAudio.h"

// The media player of the preview: libmpg123 decodes, SDL plays.
// Opening needs no sound device; Play opens one and closes it again when the range is over.
// Without an open file the player reports Stopped, so a finished or closed preview looks
// the same to its poller.
class TMpg123Player : public TMediaPlayer {
public:
    TMpg123Player() = default;
    ~TMpg123Player() override;

    void SetFileName(const std::string& fileName) override;
    void Open() override;
    // The decoded length of the open file: the ranges it plays lie within it.
    TMilliseconds Length();
    void SetPosition(TMilliseconds ms) override;
    void SetEndPos(TMilliseconds ms) override;
    void Play() override;
    TPlayerMode Mode() override;
    TMilliseconds Position() override;
    void Stop() override;
    void Close() override;

    // How many times Open has read a file through (a reopened unchanged file is not read).
    int FilesRead() const { return FFilesRead; }

private:
    // What the audio callback shares with the caller, under the device lock. Samples count
    // from the start of the stream.
    struct TCursor {
        std::int64_t Next = 0;        // next sample to decode
        std::int64_t End = 0;         // first sample not to play
        std::int64_t BufferStart = 0; // first sample of the buffer handed over last
        std::int64_t BufferCount = 0; // samples in that buffer
        std::chrono::steady_clock::time_point HandedAt;
        bool Finished = false;        // a callback found nothing left: all was heard
    };

    static void FillCallback(void* self, std::uint8_t* stream, int bytes);
    void Fill(std::uint8_t* stream, int bytes);
    void RequireOpen() const;
    std::int64_t MsToSample(TMilliseconds ms) const;
    TMilliseconds SampleToMs(std::int64_t sample) const;
    std::int64_t HeardSample() const;
    bool PlayingNow();
    void StopSound();

    std::string FFileName;
    std::string FOpenName; // the name FDecoder was opened by
    int FFilesRead = 0;
    std::unique_ptr<TMpg123Decoder> FDecoder;
    TMilliseconds FStartMs = 0;
    std::optional<TMilliseconds> FEndMs; // none: to the end
    TCursor FCursor;
    bool FPlayed = false;     // FCursor describes the last play of this file
    TSdlAudioSubsystem FAudio;
    std::unique_ptr<TSdlAudioDevice> FDevice; // declared last: closed first, before the rest goes
};
