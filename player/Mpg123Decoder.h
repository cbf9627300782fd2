#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct mpg123_handle_struct;

// One MP3 file opened with libmpg123 for the player: decoded to 16-bit stereo at the file's
// own rate, the whole stream scanned so the length is exact and seeks land on the sample.
class TMpg123Decoder {
public:
    static constexpr int Channels = 2;
    static constexpr int BytesPerSample = Channels * 2;

    // Throws EMp3Error naming the file with libmpg123's reason when it cannot be decoded.
    explicit TMpg123Decoder(const std::string& fileName);
    ~TMpg123Decoder();
    TMpg123Decoder(const TMpg123Decoder&) = delete;
    TMpg123Decoder& operator=(const TMpg123Decoder&) = delete;

    long Rate() const { return FRate; }
    // Samples per channel of the whole stream: every audio frame, no gapless trimming.
    std::int64_t TotalSamples() const { return FTotalSamples; }

    // False when libmpg123 cannot get there.
    bool Seek(std::int64_t sample);
    // Decodes up to maxSamples stereo samples into out; fewer only at the end of the stream
    // or where it breaks off.
    std::size_t Read(std::int16_t* out, std::size_t maxSamples);

private:
    mpg123_handle_struct* FHandle = nullptr;
    long FRate = 0;
    std::int64_t FTotalSamples = 0;
};
