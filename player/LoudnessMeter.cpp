/*
 * Wraps libebur128. Each TLoudnessMeter owns one state set up for integrated loudness, range,
 * sample peak and true peak, and Add feeds it interleaved float frames. Result reads the measures
 * of one meter. AlbumLoudness, a friend, reads several meters' states together: it pools them for
 * loudness and range and keeps the largest peaks.
 */
#include "LoudnessMeter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Mp3Error.h"

struct TLoudnessMeter::TState {
    ebur128_state* State = nullptr;
    ~TState() { ebur128_destroy(&State); }
};

namespace {

constexpr double Silence = -std::numeric_limits<double>::infinity();

// A measure of libebur128's (the loudness or the range): `none` where it has no value
// (no block above the gate).
template <typename TMeasure>
double Measure(TMeasure measure, double none)
{
    double value = 0.0;
    // A call that fails, or yields an infinite or NaN value, gives `none`.
    return measure(&value) == EBUR128_SUCCESS && std::isfinite(value) ? value : none;
}

void AddPeaks(ebur128_state* state, int channels, TLoudness& into)
{
    // Peaks are read per channel, and only the largest is kept. The values already in `into` take
    // part, so AlbumLoudness can fold several tracks into one result.
    for (int c = 0; c < channels; ++c) {
        double truePeak = 0.0, samplePeak = 0.0;
        if (ebur128_true_peak(state, static_cast<unsigned>(c), &truePeak) == EBUR128_SUCCESS)
            into.TruePeak = std::max(into.TruePeak, truePeak);
        if (ebur128_sample_peak(state, static_cast<unsigned>(c), &samplePeak) == EBUR128_SUCCESS)
            into.SamplePeak = std::max(into.SamplePeak, samplePeak);
    }
}

} // namespace

bool TLoudness::Audible() const
{
    return std::isfinite(IntegratedLufs);
}

double TLoudness::TruePeakDb() const
{
    // For example, a true peak of 0.5 gives 20·log10(0.5) ≈ -6.02 dBTP. Zero or below gives
    // -infinity instead of taking a logarithm.
    return TruePeak > 0.0 ? 20.0 * std::log10(TruePeak) : Silence;
}

TLoudnessMeter::TLoudnessMeter(int channels, long rate)
    : FState(std::make_unique<TState>()), FChannels(channels), FRate(rate)
{
    // Non-positive values skip ebur128_init and leave State null, so the check below throws the
    // same error.
    if (channels > 0 && rate > 0)
        FState->State = ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                                     EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_SAMPLE_PEAK
                                         | EBUR128_MODE_TRUE_PEAK);
    if (!FState->State)
        throw EMp3Error(TMp3Failure::Other, "Cannot measure loudness of " + std::to_string(channels)
                                                + " channels at " + std::to_string(rate) + " Hz.");
}

TLoudnessMeter::~TLoudnessMeter() = default;
TLoudnessMeter::TLoudnessMeter(TLoudnessMeter&&) noexcept = default;
TLoudnessMeter& TLoudnessMeter::operator=(TLoudnessMeter&&) noexcept = default;

void TLoudnessMeter::Add(const float* samples, std::size_t frames)
{
    // Zero frames return before libebur128 is called.
    if (frames == 0)
        return;
    ebur128_add_frames_float(FState->State, samples, frames);
    // Counts frames per channel, which Result reports as Frames.
    FFrames += frames;
}

TLoudness TLoudnessMeter::Result() const
{
    TLoudness loudness;
    ebur128_state* state = FState->State;
    loudness.IntegratedLufs = Measure([&](double* out) { return ebur128_loudness_global(state, out); }, Silence);
    // Unlike the loudness, the range falls back to 0, not -infinity, when there is nothing to
    // measure.
    loudness.RangeLu = Measure([&](double* out) { return ebur128_loudness_range(state, out); }, 0.0);
    AddPeaks(FState->State, FChannels, loudness);
    loudness.Frames = FFrames;
    return loudness;
}

TLoudness AlbumLoudness(const std::vector<const TLoudnessMeter*>& tracks)
{
    TLoudness album;
    std::vector<ebur128_state*> states;
    for (const TLoudnessMeter* track : tracks) {
        states.push_back(track->FState->State);
        AddPeaks(track->FState->State, track->FChannels, album);
        album.Frames += track->FFrames;
    }
    // With no tracks there are no states to pool, so the loudness is set to silence directly and
    // the peaks and range stay 0.
    if (states.empty()) {
        album.IntegratedLufs = Silence;
        return album;
    }
    album.IntegratedLufs = Measure(
        [&](double* out) { return ebur128_loudness_global_multiple(states.data(), states.size(), out); }, Silence);
    album.RangeLu = Measure(
        [&](double* out) { return ebur128_loudness_range_multiple(states.data(), states.size(), out); }, 0.0);
    return album;
}
