/*
 * Turns a census of audio frames and the encoder tag at the audio's start into the sample span
 * that gapless playback covers. It also converts times to samples within that span. TimelineOf
 * reads the first frame's tag, and MakeTimeline applies encoder and decoder delays and padding.
 */
#include "GaplessTimeline.h"

#include <algorithm>

#include "FileReader.h"
#include "FrameCensus.h"

std::int64_t TGaplessTimeline::SampleAt(std::int64_t ms) const
{
    if (ms <= 0 || SampleRate <= 0)
        return 0;
    // Beyond the longest file, ms × rate would overflow; such a time is past the end.
    if (ms > INT64_MAX / SampleRate)
        return Samples;
    return std::min(Samples, SampleAtMs(ms, SampleRate));
}

std::int64_t TGaplessTimeline::DurationMs() const
{
    return SamplesToMsRoundedUp(Samples, SampleRate);
}

TGaplessTimeline MakeTimeline(const TFrameHeader& first, const TEncoderTag& tag,
                              std::int64_t frames)
{
    TGaplessTimeline t;
    if (!first.Valid || frames <= 0)
        return t;
    t.SampleRate = first.SampleRate;
    t.SamplesPerFrame = first.SamplesPerFrame;
    t.Frames = frames;
    t.Tag = tag;
    const std::int64_t raw = frames * first.SamplesPerFrame;
    std::int64_t rawEnd = raw;
    if (first.Layer == 3 && tag.Gapless()) {
        // A gapless tag without LAME data leaves delay and padding at 0, so only DecoderDelay is
        // skipped.
        if (tag.HasLame) {
            t.EncoderDelay = tag.Delay;
            t.EncoderPadding = tag.Padding;
        }
        // For example, delay 576 gives RawStart 1105. With 100 frames of 1152 samples (raw 115200)
        // and padding 1000, rawEnd is 114729 and Samples is 113624.
        t.RawStart = std::min<std::int64_t>(raw, t.EncoderDelay + DecoderDelay);
        // The clamp keeps rawEnd at or above RawStart, so Samples is never negative.
        rawEnd = std::clamp<std::int64_t>(raw - t.EncoderPadding + DecoderDelay, t.RawStart, raw);
    }
    t.Samples = rawEnd - t.RawStart;
    return t;
}

TGaplessTimeline TimelineOf(TFileReader& source, std::int64_t audioStart, const TFrameCensus& census)
{
    std::uint8_t frame[MaxFrameLength];
    const std::size_t got = source.ReadAt(audioStart, frame, sizeof frame);
    TEncoderTag tag;
    // Fewer than 4 bytes leaves the tag absent.
    if (got >= 4)
        tag = ReadEncoderTag(TFrameHeader::Decode(frame), frame, got);
    TGaplessTimeline timeline = MakeTimeline(census.FirstAudio, tag, census.AudioFrames);
    timeline.ConstantBitrate = census.OneBitrate;
    return timeline;
}
