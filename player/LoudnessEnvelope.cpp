#include "LoudnessEnvelope.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FrameCount.h"
#include "MonoDecoding.h"

namespace {

// A quarter of the rate: libmpg123 then synthesises only the lowest quarter of the
// subbands, which is where a level picture's peaks are, at a fraction of the work.
constexpr long QuarterRate = 2;
// A partial envelope is reported each time this share of the columns is added.
constexpr int ReportParts = 16;
// A layer 3 frame may take up to 511 bytes of its data from the frames before it, and
// libmpg123 keeps them only while it decodes: a measured frame needs that many bytes of
// frames decoded before it, plus one more frame whose filter state its output continues.
constexpr std::int64_t ReservoirBytes = 511;

// Spreads one frame's decoded samples over the columns its stretch of the timeline covers.
// The columns cover the span's samples of the stream; those before or after it are left out.
class TColumnFiller {
public:
    TColumnFiller(TLoudnessEnvelope& envelope, TEnvelopeSpan span, std::int64_t samplesPerFrame)
        : FEnvelope(envelope), FColumns(static_cast<std::int64_t>(envelope.Columns())),
          FFirst(span.First), FTotal(span.Count), FSamplesPerFrame(samplesPerFrame)
    {
    }

    // A frame passed over unmeasured.
    void Pass(std::int64_t audioFrame) { FReached = (audioFrame + 1) * FSamplesPerFrame - FFirst; }

    // audioFrame counts audio frames only; the samples are the frame's whole output.
    void Add(std::int64_t audioFrame, const std::int16_t* samples, std::size_t count)
    {
        const std::int64_t first = audioFrame * FSamplesPerFrame - FFirst; // on the span
        const auto n = static_cast<std::int64_t>(count);
        // Output sample i stands at first + i × samplesPerFrame / n: those within the span.
        const auto from0 = std::clamp<std::int64_t>(first >= 0 ? 0 : CeilDiv(-first * n, FSamplesPerFrame), 0, n);
        const auto last = std::clamp<std::int64_t>(CeilDiv((FTotal - first) * n, FSamplesPerFrame), 0, n);
        auto from = static_cast<std::size_t>(from0);
        const auto end = static_cast<std::size_t>(last);
        while (from < end) {
            // The column of sample `from`, and the first output sample of the next column.
            const std::int64_t at = first + static_cast<std::int64_t>(from) * FSamplesPerFrame / n;
            const std::int64_t column = std::min(FColumns - 1, at * FColumns / FTotal);
            const std::int64_t nextStart = CeilDiv((column + 1) * FTotal, FColumns);
            std::size_t to = end;
            if (nextStart < first + FSamplesPerFrame)
                to = std::max<std::size_t>(from + 1, static_cast<std::size_t>(
                                                         CeilDiv((nextStart - first) * n, FSamplesPerFrame)));
            to = std::min(to, end);
            std::int16_t& low = FEnvelope.Lows[static_cast<std::size_t>(column)];
            std::int16_t& high = FEnvelope.Highs[static_cast<std::size_t>(column)];
            for (std::size_t i = from; i < to; ++i) {
                low = std::min(low, samples[i]);
                high = std::max(high, samples[i]);
            }
            FLastColumn = column;
            from = to;
        }
        FReached = first + FSamplesPerFrame;
    }

    // Columns wholly behind the decoded samples; with `partial`, also the one begun.
    int Finished(bool partial) const
    {
        if (FReached >= FTotal)
            return static_cast<int>(FColumns);
        const std::int64_t whole = std::max<std::int64_t>(0, FReached) * FColumns / FTotal;
        return static_cast<int>(partial ? std::max(whole, FLastColumn + 1) : whole);
    }
    bool Covered() const { return FReached >= FTotal; }

private:
    // Rounds up for a positive divisor, whatever the sign of a.
    static std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

    TLoudnessEnvelope& FEnvelope;
    std::int64_t FColumns;
    std::int64_t FFirst;
    std::int64_t FTotal;
    std::int64_t FSamplesPerFrame;
    std::int64_t FReached = 0;
    std::int64_t FLastColumn = -1;
};

} // namespace

float TLoudnessEnvelope::Peak(std::size_t column) const
{
    const int peak = std::max(std::abs(static_cast<int>(Lows[column])), std::abs(static_cast<int>(Highs[column])));
    return std::min(1.0f, static_cast<float>(peak) / 32768.0f);
}

namespace {

// Which frames are decoded: every frame of a short file; of a long one every `Stride`-th
// is measured, each after `WarmUp` frames decoded unheard.
struct TSampling {
    std::int64_t Stride = 1;
    std::int64_t WarmUp = 0;
};

TSampling PlanSampling(std::int64_t streamBytes, std::int64_t audioFrames, std::int64_t samplesPerFrame,
                       TEnvelopeSpan span, int columns, std::int64_t measuredFrames)
{
    TSampling sampling;
    // Every column still gets measured frames. Frames of a variable bitrate may be far
    // smaller than the average: count on half of it.
    const std::int64_t smallFrame = std::max<std::int64_t>(1, streamBytes / audioFrames / 2);
    sampling.WarmUp = 1 + (ReservoirBytes + smallFrame - 1) / smallFrame;
    // The budget is spent on the frames the span covers, not on the file: a short stretch of
    // a long file (a deep view) is decoded in full.
    const std::int64_t spanFrames =
        std::min(audioFrames, (span.Count + samplesPerFrame - 1) / samplesPerFrame + 1);
    sampling.Stride = std::min((spanFrames + measuredFrames - 1) / std::max<std::int64_t>(1, measuredFrames),
                               spanFrames / (3 * columns));
    if (sampling.Stride < sampling.WarmUp + 2)
        sampling.Stride = 1;
    return sampling;
}

// Where the decoding stands: the audio frame next, and whether libmpg123 has it parsed
// and waiting already.
struct TEnvelopePass {
    mpg123_handle* Handle = nullptr;
    std::int64_t AudioFrame = 0;
    bool Waiting = true; // the count's closing seek left the first frame parsed and waiting
};

// A span far into the stream: decoding starts with the warm-up before its first frame.
void SeekToSpan(TEnvelopePass& pass, TColumnFiller& filler, TEnvelopeSpan span, TSampling sampling,
                std::int64_t samplesPerFrame)
{
    const std::int64_t skipTo = span.First / samplesPerFrame - sampling.WarmUp - 1;
    if (sampling.Stride != 1 || skipTo <= 0 || mpg123_seek_frame(pass.Handle, static_cast<off_t>(skipTo), SEEK_SET) < 0)
        return;
    pass.AudioFrame = skipTo;
    filler.Pass(skipTo - 1);
    // Unlike the count's seek, a frame seek leaves no frame waiting.
    pass.Waiting = false;
}

// Parses the next frame and, when it is measured or warms up a measured one, decodes it
// into the columns. False with the envelope's Error set when the stream breaks off.
bool DecodeNextFrame(TEnvelopePass& pass, TColumnFiller& filler, TSampling sampling, TLoudnessEnvelope& envelope)
{
    int result = pass.Waiting ? MPG123_OK : mpg123_framebyframe_next(pass.Handle);
    pass.Waiting = false;
    if (result == MPG123_DONE) {
        envelope.Error = "The stream ends before its last counted frame.";
        return false;
    }
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
        envelope.Error = mpg123_strerror(pass.Handle);
        return false;
    }
    const std::int64_t phase = pass.AudioFrame % sampling.Stride;
    if (sampling.Stride == 1 || phase >= sampling.Stride - 1 - sampling.WarmUp) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        std::size_t bytes = 0;
        result = mpg123_framebyframe_decode(pass.Handle, &number, &audio, &bytes);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            envelope.Error = mpg123_strerror(pass.Handle);
            return false;
        }
        if (phase == sampling.Stride - 1)
            filler.Add(pass.AudioFrame, reinterpret_cast<const std::int16_t*>(audio), bytes / sizeof(std::int16_t));
    }
    filler.Pass(pass.AudioFrame);
    ++pass.AudioFrame;
    return true;
}

TLoudnessEnvelope EmptyEnvelope(int columns)
{
    TLoudnessEnvelope envelope;
    envelope.Lows.assign(static_cast<std::size_t>(std::max(columns, 0)), 0);
    envelope.Highs.assign(static_cast<std::size_t>(std::max(columns, 0)), 0);
    envelope.Complete = columns <= 0;
    return envelope;
}

} // namespace

TLoudnessEnvelope ComputeLoudnessEnvelope(const std::string& fileName, int columns,
                                          const std::atomic<bool>& cancel,
                                          const TEnvelopeReport& progress, TEnvelopeSpan span,
                                          std::int64_t measuredFrames)
{
    TLoudnessEnvelope envelope = EmptyEnvelope(columns);
    if (columns <= 0)
        return envelope;

    // The file's audio stream at the smallest rate libmpg123 has an output format for: a
    // quarter of the rate for the usual 32 to 48 kHz.
    const TMonoDecoding decoding = OpenMonoDecoding(fileName, {QuarterRate, 1L, 0L}, envelope.Error);
    TEnvelopePass pass{decoding.Handle.get()};
    if (!pass.Handle)
        return envelope;
    const std::int64_t samplesPerFrame = mpg123_spf(pass.Handle);
    const std::int64_t audioFrames = CountDecodedFrames(pass.Handle, &cancel);
    if (cancel.load())
        return envelope;
    if (samplesPerFrame <= 0 || audioFrames <= 0) {
        envelope.Error = mpg123_strerror(pass.Handle);
        return envelope;
    }
    // Without a span of its own, the columns cover every sample.
    if (span.Count <= 0)
        span = {0, audioFrames * samplesPerFrame};

    TColumnFiller filler(envelope, span, samplesPerFrame);
    const TSampling sampling =
        PlanSampling(decoding.Stream->Size(), audioFrames, samplesPerFrame, span, columns, measuredFrames);
    SeekToSpan(pass, filler, span, sampling, samplesPerFrame);
    const int reportStep = std::max(1, columns / ReportParts);
    int reported = 0;
    while (pass.AudioFrame < audioFrames && !filler.Covered() && !cancel.load()) {
        if (!DecodeNextFrame(pass, filler, sampling, envelope))
            break;
        envelope.Done = filler.Finished(false);
        if (progress && envelope.Done - reported >= reportStep && !filler.Covered() && pass.AudioFrame < audioFrames) {
            reported = envelope.Done;
            progress(envelope);
        }
    }
    envelope.Complete = filler.Covered() || pass.AudioFrame >= audioFrames;
    // A stream shorter than the span (its format changed midway) is known to its end.
    envelope.Done = envelope.Complete ? columns : filler.Finished(true);
    return envelope;
}
