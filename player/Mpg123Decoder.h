#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FileIdentity.h"

struct mpg123_handle_struct;
class TAudioStream;
struct TStreamCursor;

// One MP3 file opened with libmpg123 for the player: decoded to 16-bit stereo at the file's
// own rate, every frame parsed at opening so the length is exact and seeks land on the
// sample. libmpg123 reads the file's audio stream (TAudioStream) through our callbacks: the
// frames a cut copies, from the same first frame, junk, damaged stretches and encoder header
// frames ("Xing", "Info", "VBRI") anywhere in the file left out. Samples count the audio
// frames only, as the cut does.
class TMpg123Decoder {
public:
    static constexpr int Channels = 2;
    static constexpr int BytesPerSample = Channels * 2;

    // Throws EMp3Error naming the file with the reason it cannot be decoded.
    explicit TMpg123Decoder(const std::string& fileName);
    ~TMpg123Decoder();
    TMpg123Decoder(const TMpg123Decoder&) = delete;
    TMpg123Decoder& operator=(const TMpg123Decoder&) = delete;

    long Rate() const { return FRate; }
    // The file as it was opened.
    const TFileIdentity& Identity() const;
    // Samples per channel of all audio frames: no gapless trimming.
    std::int64_t TotalSamples() const { return FTotalSamples; }

    // False when libmpg123 cannot get there.
    bool Seek(std::int64_t sample);
    // Decodes up to maxSamples stereo samples into out; fewer only at the end of the stream
    // or where it breaks off. Allocates nothing: it runs on the audio thread.
    std::size_t Read(std::int16_t* out, std::size_t maxSamples);

private:
    struct THandleDeleter {
        void operator()(mpg123_handle_struct* handle) const;
    };

    std::unique_ptr<TAudioStream> FStream;
    std::unique_ptr<TStreamCursor> FCursor;
    // Declared after the stream it reads: deleted first.
    std::unique_ptr<mpg123_handle_struct, THandleDeleter> FHandle;
    long FRate = 0;
    std::int64_t FTotalSamples = 0;
    std::int64_t FSamplesPerFrame = 0;
};
