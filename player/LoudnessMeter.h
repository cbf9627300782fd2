#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// EBU R128 (ITU-R BS.1770) measures of decoded samples, by libebur128.
struct TLoudness {
    // -infinity for silence (nothing above the gate) or no samples at all.
    double IntegratedLufs = 0.0;
    double RangeLu = 0.0;
    double TruePeak = 0.0;   // linear (1 is full scale), 4× oversampled, the largest of the channels
    double SamplePeak = 0.0; // linear, the largest decoded sample: what a gain may raise to 1
    std::size_t Frames = 0;  // samples per channel measured

    bool Audible() const;
    // The true peak in dB below full scale (dBTP); -infinity for silence.
    double TruePeakDb() const;
};

// One stream's measuring: samples are added as they are decoded, and the measure can be
// read at any time. Several together give an album's measure.
class TLoudnessMeter {
public:
    // Throws EMp3Error when libebur128 takes neither (channels 1..2, a rate it knows).
    TLoudnessMeter(int channels, long rate);
    ~TLoudnessMeter();
    TLoudnessMeter(TLoudnessMeter&&) noexcept;
    TLoudnessMeter& operator=(TLoudnessMeter&&) noexcept;

    int Channels() const { return FChannels; }
    long Rate() const { return FRate; }
    // frames samples per channel, interleaved.
    void Add(const float* samples, std::size_t frames);
    TLoudness Result() const;

private:
    struct TState;
    friend TLoudness AlbumLoudness(const std::vector<const TLoudnessMeter*>& tracks);
    std::unique_ptr<TState> FState;
    int FChannels = 0;
    long FRate = 0;
    std::size_t FFrames = 0;
};

// The measure of several streams as one (ebur128_loudness_global_multiple): their gated
// blocks pooled for the loudness and the range, the largest of their peaks.
TLoudness AlbumLoudness(const std::vector<const TLoudnessMeter*>& tracks);
