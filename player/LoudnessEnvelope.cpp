#include "LoudnessEnvelope.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Mpg123Formats.h"
#include "StreamCensus.h"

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

struct THandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using THandle = std::unique_ptr<mpg123_handle, THandleDeleter>;

void Configure(mpg123_handle* handle, long downSample)
{
    // The same frames as the player counts: no gapless trimming, no trust in an announced
    // length, damaged stretches stepped over.
    mpg123_param(handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_NO_FRANKENSTEIN
                     | MPG123_IGNORE_STREAMLENGTH | MPG123_MONO_MIX,
                 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(handle, MPG123_RESYNC_LIMIT, -1, 0);
    mpg123_param(handle, MPG123_DOWN_SAMPLE, downSample, 0);
    AllowEveryRate(handle, MPG123_MONO);
}

THandle NewHandle(long downSample, std::string& reason)
{
    int err = MPG123_OK;
    THandle handle(mpg123_new(nullptr, &err));
    if (!handle)
        reason = mpg123_plain_strerror(err);
    else
        Configure(handle.get(), downSample);
    return handle;
}

// The file's first frame's rate, opened at the given reduction; 0 when it cannot be decoded.
long OpenAt(mpg123_handle* handle, const std::string& fileName, std::string& reason)
{
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(handle, fileName.c_str()) != MPG123_OK
        || mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
        reason = mpg123_strerror(handle);
        return 0;
    }
    // The first frame's rate only: a stream that changes it midway ends there.
    mpg123_format_none(handle);
    mpg123_format(handle, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    return rate;
}

// The file opened at the smallest rate libmpg123 has an output format for (a quarter of the
// rate for the usual 32 to 48 kHz); an empty handle and the reason when it cannot be decoded.
THandle Open(const std::string& fileName, std::string& reason)
{
    THandle handle = NewHandle(0, reason);
    if (!handle)
        return handle;
    const long rate = OpenAt(handle.get(), fileName, reason);
    if (rate <= 0)
        return {};
    for (long downSample : {QuarterRate, 1L}) {
        if (rate % (1L << downSample) != 0 || !IsOutputRate(rate >> downSample))
            continue;
        THandle reduced = NewHandle(downSample, reason);
        if (reduced && OpenAt(reduced.get(), fileName, reason) > 0)
            return reduced;
    }
    return handle;
}

// Spreads one frame's decoded samples over the columns its stretch of the timeline covers.
class TColumnFiller {
public:
    TColumnFiller(TLoudnessEnvelope& envelope, std::int64_t totalSamples, std::int64_t samplesPerFrame)
        : FEnvelope(envelope), FColumns(static_cast<std::int64_t>(envelope.Peaks.size())),
          FTotal(totalSamples), FSamplesPerFrame(samplesPerFrame)
    {
    }

    // A frame passed over unmeasured.
    void Pass(std::int64_t audioFrame) { FReached = (audioFrame + 1) * FSamplesPerFrame; }

    // audioFrame counts audio frames only; the samples are the frame's whole output.
    void Add(std::int64_t audioFrame, const std::int16_t* samples, std::size_t count)
    {
        if (count == 0)
            return;
        const std::int64_t first = audioFrame * FSamplesPerFrame;
        const auto n = static_cast<std::int64_t>(count);
        std::size_t from = 0;
        while (from < count) {
            // The column of sample `from`, and the first output sample of the next column.
            const std::int64_t at = first + static_cast<std::int64_t>(from) * FSamplesPerFrame / n;
            const std::int64_t column = std::min(FColumns - 1, at * FColumns / FTotal);
            const std::int64_t nextStart = CeilDiv((column + 1) * FTotal, FColumns);
            std::size_t to = count;
            if (nextStart < first + FSamplesPerFrame)
                to = std::max<std::size_t>(from + 1, static_cast<std::size_t>(
                                                         CeilDiv((nextStart - first) * n, FSamplesPerFrame)));
            int peak = 0;
            for (std::size_t i = from; i < std::min(to, count); ++i)
                peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            float& cell = FEnvelope.Peaks[static_cast<std::size_t>(column)];
            cell = std::max(cell, std::min(1.0f, static_cast<float>(peak) / 32768.0f));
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
        const std::int64_t whole = FReached * FColumns / FTotal;
        return static_cast<int>(partial ? std::max(whole, FLastColumn + 1) : whole);
    }

private:
    static std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

    TLoudnessEnvelope& FEnvelope;
    std::int64_t FColumns;
    std::int64_t FTotal;
    std::int64_t FSamplesPerFrame;
    std::int64_t FReached = 0;
    std::int64_t FLastColumn = -1;
};

} // namespace

TLoudnessEnvelope ComputeLoudnessEnvelope(const std::string& fileName, int columns,
                                          const std::atomic<bool>& cancel,
                                          const TEnvelopeReport& progress, std::int64_t measuredFrames)
{
    TLoudnessEnvelope envelope;
    envelope.Peaks.assign(static_cast<std::size_t>(std::max(columns, 0)), 0.0f);
    if (columns <= 0) {
        envelope.Complete = true;
        return envelope;
    }

    THandle owner = Open(fileName, envelope.Error);
    mpg123_handle* handle = owner.get();
    if (!handle)
        return envelope;
    const std::int64_t samplesPerFrame = mpg123_spf(handle);
    const TStreamCensus census = TakeCensus(handle, &cancel);
    const std::int64_t audioFrames = census.Frames - static_cast<std::int64_t>(census.InfoFrames.size());
    if (cancel.load())
        return envelope;
    if (samplesPerFrame <= 0 || audioFrames <= 0) {
        envelope.Error = mpg123_strerror(handle);
        return envelope;
    }

    TColumnFiller filler(envelope, audioFrames * samplesPerFrame, samplesPerFrame);
    // Every frame of a short file. A long one is measured every `stride` frames, each
    // measured frame after `warmUp` decoded unheard; every column still gets measured frames.
    std::error_code sizeError;
    const auto fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(fileName, sizeError));
    // Frames of a variable bitrate may be far smaller than the average: count on half of it.
    const std::int64_t smallFrame = std::max<std::int64_t>(1, (sizeError ? 0 : fileBytes / census.Frames) / 2);
    const std::int64_t warmUp = 1 + (ReservoirBytes + smallFrame - 1) / smallFrame;
    std::int64_t stride = std::min((audioFrames + measuredFrames - 1) / std::max<std::int64_t>(1, measuredFrames),
                                   audioFrames / (3 * columns));
    if (stride < warmUp + 2)
        stride = 1;
    const int reportStep = std::max(1, columns / ReportParts);
    int reported = 0;
    auto nextInfo = census.InfoFrames.begin();
    std::int64_t audioFrame = 0;
    // The census's closing seek left the first frame parsed and waiting.
    bool waiting = true;
    while (audioFrame < audioFrames && !cancel.load()) {
        int result = waiting ? MPG123_OK : mpg123_framebyframe_next(handle);
        waiting = false;
        if (result == MPG123_DONE) {
            envelope.Error = "The stream ends before its last counted frame.";
            break;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            envelope.Error = mpg123_strerror(handle);
            break;
        }
        // A header frame decodes as a frame of silence that is not on the timeline.
        const off_t frame = mpg123_tellframe(handle);
        while (nextInfo != census.InfoFrames.end() && *nextInfo < frame)
            ++nextInfo;
        if (nextInfo != census.InfoFrames.end() && *nextInfo == frame)
            continue;

        const std::int64_t phase = audioFrame % stride;
        if (stride == 1 || phase >= stride - 1 - warmUp) {
            off_t number = 0;
            unsigned char* audio = nullptr;
            std::size_t bytes = 0;
            result = mpg123_framebyframe_decode(handle, &number, &audio, &bytes);
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                envelope.Error = mpg123_strerror(handle);
                break;
            }
            if (phase == stride - 1)
                filler.Add(audioFrame, reinterpret_cast<const std::int16_t*>(audio), bytes / sizeof(std::int16_t));
        }
        filler.Pass(audioFrame);
        ++audioFrame;
        envelope.Done = filler.Finished(false);
        if (progress && envelope.Done - reported >= reportStep && audioFrame < audioFrames) {
            reported = envelope.Done;
            progress(envelope);
        }
    }
    envelope.Complete = audioFrame >= audioFrames;
    envelope.Done = filler.Finished(!envelope.Complete);
    return envelope;
}
