// The loudness envelope: columns on the player's timeline, partial results, cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "EnvelopeWorker.h"
#include "LoudnessEnvelope.h"
#include "Mp3Analysis.h"
#include "Mpg123Decoder.h"
#include "PlayerTestSupport.h"

namespace {

// One second of silence, then one second of a tone at half of full scale, then the last
// frame's padding; 1105 samples late on the player's timeline (LAME's and the decoder's
// delay, not trimmed).
const char* const SilenceThenTone = "silence_then_tone_44k.mp3";
constexpr std::int64_t ToneStart = 44100 + 1105;
constexpr std::int64_t ToneEnd = 2 * 44100 + 1105;
constexpr float TonePeak = 0.5f;

struct TColumnSpan {
    std::int64_t First, End; // player samples
};

TColumnSpan Span(int column, int columns, std::int64_t total)
{
    return {column * total / columns, (column + 1) * total / columns};
}

TLoudnessEnvelope Compute(const std::string& path, int columns, const TEnvelopeReport& progress = {})
{
    std::atomic<bool> cancel{false};
    return ComputeLoudnessEnvelope(path, columns, cancel, progress);
}

// Each column that lies wholly in the silence is silent and each one wholly in the tone
// peaks at the tone's level.
void ExpectSilenceThenTone(const TLoudnessEnvelope& envelope, std::int64_t total)
{
    const int columns = static_cast<int>(envelope.Columns());
    int silent = 0, loud = 0;
    for (int c = 0; c < columns; ++c) {
        SCOPED_TRACE(c);
        const TColumnSpan span = Span(c, columns, total);
        // MP3 smears a sound's onset over up to one granule.
        const bool inSilence = span.End <= ToneStart - 576;
        const bool inTone = span.First >= ToneStart + 576 && span.End <= ToneEnd - 576;
        EXPECT_LE(envelope.Peak(c), TonePeak + 0.05f);
        if (inSilence) {
            EXPECT_LT(envelope.Peak(c), 0.01f);
            ++silent;
        }
        if (inTone) {
            EXPECT_NEAR(envelope.Peak(c), TonePeak, 0.05f);
            ++loud;
        }
    }
    if (columns >= 7) {
        EXPECT_GT(silent, 0);
        EXPECT_GT(loud, 0);
    }
}

TEST(LoudnessEnvelope, ColumnsFollowTheKnownLoudness)
{
    const std::string path = FixturePath(SilenceThenTone);
    const std::int64_t total = TMpg123Decoder(path).TotalSamples();
    for (int columns : {1, 7, 40, 433, 1000}) {
        SCOPED_TRACE(columns);
        const TLoudnessEnvelope envelope = Compute(path, columns);
        EXPECT_TRUE(envelope.Complete);
        EXPECT_EQ(envelope.Error, "");
        ASSERT_EQ(envelope.Columns(), static_cast<std::size_t>(columns));
        EXPECT_EQ(envelope.Done, columns);
        ExpectSilenceThenTone(envelope, total);
    }
}

// The column whose peak is the highest.
int LoudestColumn(const TLoudnessEnvelope& envelope)
{
    int loudest = 0;
    for (std::size_t c = 0; c < envelope.Columns(); ++c)
        if (envelope.Peak(c) > envelope.Peak(static_cast<std::size_t>(loudest)))
            loudest = static_cast<int>(c);
    return loudest;
}

// Spread over the analysis' timeline, the picture shows a click where the markers would
// stand at it: 1.25 s into two seconds, whatever the encoder's and the decoder's delay.
TEST(LoudnessEnvelope, OnTheTimelineAClickShowsAtItsTime)
{
    const std::string path = FixturePath("click_44k.mp3");
    const TMp3Analysis analysis = AnalyseMp3File(path);
    const TGaplessTimeline& timeline = analysis.Timeline;
    ASSERT_EQ(timeline.Samples, 88200);
    ASSERT_EQ(timeline.RawStart, 576 + 529); // LAME's delay and the decoder's
    constexpr std::int64_t ClickSample = 55125;

    // 5 ms columns: the delay left in would put the click five columns late.
    constexpr int Columns = 400;
    std::atomic<bool> cancel{false};
    const TLoudnessEnvelope onTimeline =
        ComputeLoudnessEnvelope(path, Columns, cancel, {}, {timeline.RawStart, timeline.Samples});
    EXPECT_TRUE(onTimeline.Complete);
    EXPECT_EQ(onTimeline.Done, Columns);
    const int expected = static_cast<int>(ClickSample * Columns / timeline.Samples);
    EXPECT_NEAR(LoudestColumn(onTimeline), expected, 1);
    EXPECT_GT(onTimeline.Peak(LoudestColumn(onTimeline)), 0.5f);
    // Silence elsewhere, but for a granule's smear about the click.
    for (int c = 0; c < Columns; ++c) {
        if (std::abs(c - expected) > 3) {
            EXPECT_LT(onTimeline.Peak(c), 0.02f) << c;
        }
    }

    // A stretch from 1 s, reached by seeking, shows the click where the whole timeline in
    // 1 ms columns does.
    const TLoudnessEnvelope later = ComputeLoudnessEnvelope(path, 500, cancel, {}, {timeline.RawStart + 44100, 22050});
    const TLoudnessEnvelope fine = ComputeLoudnessEnvelope(path, 2000, cancel, {}, {timeline.RawStart, 88200});
    EXPECT_TRUE(later.Complete);
    EXPECT_EQ(LoudestColumn(later), LoudestColumn(fine) - 1000);

    // Over the whole decoded stream the same click stands the delay later.
    const TLoudnessEnvelope raw = Compute(path, Columns);
    const std::int64_t rawTotal = TMpg123Decoder(path).TotalSamples();
    EXPECT_NEAR(LoudestColumn(raw), (ClickSample + timeline.RawStart) * Columns / rawTotal, 1);

    // A span beyond the stream's end (a stream that changed its format midway is shorter
    // than its timeline): known to the end, the rest silent.
    const TLoudnessEnvelope longer = ComputeLoudnessEnvelope(path, Columns, cancel, {}, {0, 2 * rawTotal});
    EXPECT_TRUE(longer.Complete);
    EXPECT_EQ(longer.Done, Columns);
    EXPECT_NEAR(LoudestColumn(longer), (ClickSample + timeline.RawStart) * Columns / (2 * rawTotal), 1);
    EXPECT_EQ(longer.Peak(Columns - 1), 0.0f);
}

TEST(LoudnessEnvelope, OtherRatesAndLayersGiveTheirLevel)
{
    // The plain tones of the other fixtures: every column at the same level, whichever rate
    // reduction the file allows (quarter, half or none), mono or stereo, layer 2 or 3.
    for (const char* name : {"cbr128_stereo_44k_tag.mp3", "vbr_mono_22k_id3v2.mp3", "mpeg25_mono_8k.mp3",
                             "cbr96_stereo_48k.mp3", "layer2_stereo_44k.mp2", "crc_mono_32k.mp3"}) {
        SCOPED_TRACE(name);
        const TLoudnessEnvelope envelope = Compute(FixturePath(name), 16);
        EXPECT_TRUE(envelope.Complete);
        EXPECT_EQ(envelope.Done, 16);
        // The first column holds the encoder's fade-in; the others the steady tone.
        for (int c = 1; c < 16; ++c)
            EXPECT_NEAR(envelope.Peak(c), envelope.Peak(8), 0.01f) << c;
        EXPECT_GT(envelope.Peak(8), 0.05f);
    }
}

// 100 s: 50 copies of the silence and the tone, each copy's header frame off the timeline.
std::vector<std::uint8_t> FiftyJoinedCopies()
{
    const auto one = ReadBytes(FixturePath(SilenceThenTone));
    std::vector<std::uint8_t> joined;
    for (int i = 0; i < 50; ++i)
        joined.insert(joined.end(), one.begin(), one.end());
    return joined;
}

TEST(LoudnessEnvelope, LongFileSampledEvenlyInventsNothingAndMissesNoSteadySound)
{
    // 50 copies joined, each copy's header frame off the timeline; two columns a copy, the
    // second of them all tone. Sampled with a small budget, every column is measured, none
    // louder than it is, the steady ones as loud as they are.
    const TScratchFile file(FiftyJoinedCopies());

    std::atomic<bool> cancel{false};
    const TLoudnessEnvelope whole = ComputeLoudnessEnvelope(file.Path(), 100, cancel);
    const TLoudnessEnvelope sampled = ComputeLoudnessEnvelope(file.Path(), 100, cancel, {}, {}, 300);
    EXPECT_TRUE(sampled.Complete);
    EXPECT_EQ(sampled.Done, 100);
    for (int c = 0; c < 100; ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(sampled.Peak(c), whole.Peak(c) + 0.01f);
        if (c % 2 == 1) {
            EXPECT_NEAR(whole.Peak(c), TonePeak, 0.05f);
            EXPECT_NEAR(sampled.Peak(c), whole.Peak(c), 0.02f);
        }
    }
}

TEST(LoudnessEnvelope, AStretchFarIntoTheFileIsReachedBySeekingAndMatchesTheWholeDecode)
{
    // 100 s of silences and tones; stretches of it at several column counts against the
    // same columns of a decode from the start.
    const TScratchFile file(FiftyJoinedCopies());
    std::atomic<bool> cancel{false};
    constexpr int WholeColumns = 2000;
    const TLoudnessEnvelope whole = ComputeLoudnessEnvelope(file.Path(), WholeColumns, cancel, {}, {}, 1 << 30);
    const std::int64_t total = TMpg123Decoder(file.Path()).TotalSamples();
    // The budget of a file too long to measure whole (300 frames here, as hours would be)
    // is spent on the stretch: a short one is decoded in full however long the file.
    for (const std::int64_t budget : {EnvelopeMeasuredFrames, std::int64_t{300}})
    for (const int firstColumn : {3, 700, 1500, 1990}) {
        for (const int perColumn : {1, 4}) {
            SCOPED_TRACE(testing::Message() << firstColumn << " " << perColumn << " budget " << budget);
            const int count = std::min(10, WholeColumns - firstColumn);
            const TEnvelopeSpan span{firstColumn * total / WholeColumns, count * total / WholeColumns};
            const TLoudnessEnvelope part =
                ComputeLoudnessEnvelope(file.Path(), count * perColumn, cancel, {}, span, budget);
            EXPECT_TRUE(part.Complete);
            EXPECT_EQ(part.Error, "");
            for (int c = 0; c < count; ++c) {
                float peak = 0;
                for (int k = 0; k < perColumn; ++k)
                    peak = std::max(peak, part.Peak(static_cast<std::size_t>(c * perColumn + k)));
                EXPECT_NEAR(peak, whole.Peak(static_cast<std::size_t>(firstColumn + c)), 0.03f) << c;
            }
        }
    }
}

TEST(LoudnessEnvelope, FileCutShortMidwayGivesWhatWasDecoded)
{
    // Forty copies joined: far more than the reader holds at once, so the cut is felt.
    const auto one = ReadBytes(FixturePath(SilenceThenTone));
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 40; ++i)
        bytes.insert(bytes.end(), one.begin(), one.end());
    TScratchFile file(bytes);
    const TLoudnessEnvelope whole = Compute(file.Path(), 40);

    // The file loses its last 40 % while the envelope is under way.
    int reports = 0;
    const TLoudnessEnvelope cut = Compute(file.Path(), 40, [&](const TLoudnessEnvelope& partial) {
        if (reports++ == 0) {
            EXPECT_GT(partial.Done, 0);
            EXPECT_LT(partial.Done, 40);
            std::filesystem::resize_file(file.Path(), bytes.size() * 6 / 10);
        }
    });
    EXPECT_FALSE(cut.Complete);
    EXPECT_NE(cut.Error, "");
    EXPECT_GT(cut.Done, 0);
    EXPECT_LT(cut.Done, 40);
    // What was decoded is right, up to the last column begun.
    for (int c = 0; c + 1 < cut.Done; ++c) {
        EXPECT_EQ(cut.Lows[c], whole.Lows[c]) << c;
        EXPECT_EQ(cut.Highs[c], whole.Highs[c]) << c;
    }
    EXPECT_GT(cut.Peak(static_cast<std::size_t>(LoudestColumn(cut))), 0.0f);
}

TEST(LoudnessEnvelope, FilesThatCannotBeDecodedGiveAReason)
{
    TScratchFile empty(std::vector<std::uint8_t>{});
    for (const std::string& path : {empty.Path(), std::string("/nonexistent/x.mp3")}) {
        SCOPED_TRACE(path);
        const TLoudnessEnvelope envelope = Compute(path, 10);
        EXPECT_FALSE(envelope.Complete);
        EXPECT_NE(envelope.Error, "");
        EXPECT_EQ(envelope.Done, 0);
        EXPECT_EQ(envelope.Columns(), 10u);
    }
    const TLoudnessEnvelope none = Compute(FixturePath(SilenceThenTone), 0);
    EXPECT_TRUE(none.Columns() == 0);
}

TEST(LoudnessEnvelope, CancelStopsAtOnce)
{
    std::atomic<bool> cancel{false};
    int reports = 0;
    const TLoudnessEnvelope envelope =
        ComputeLoudnessEnvelope(FixturePath(SilenceThenTone), 40, cancel, [&](const TLoudnessEnvelope&) {
            ++reports;
            cancel = true;
        });
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(envelope.Complete);
    EXPECT_LT(envelope.Done, 40);
}

TEST(EnvelopeWorker, ANewStartEndsTheRunningOneAndItsReports)
{
    TEnvelopeWorker worker;
    std::mutex lock;
    bool secondStarted = false;
    bool lateFirstReport = false;
    worker.Start(FixturePath(SilenceThenTone), 40, [&](const TLoudnessEnvelope&) {
        std::lock_guard guard(lock);
        lateFirstReport = lateFirstReport || secondStarted;
    });
    std::promise<TLoudnessEnvelope> last;
    worker.Start(FixturePath(SilenceThenTone), 12, [&](const TLoudnessEnvelope& envelope) {
        if (envelope.Complete || !envelope.Error.empty())
            last.set_value(envelope);
    });
    {
        std::lock_guard guard(lock);
        secondStarted = true;
    }
    const TLoudnessEnvelope envelope = last.get_future().get();
    EXPECT_TRUE(envelope.Complete);
    EXPECT_EQ(envelope.Done, 12);
    worker.Cancel();
    EXPECT_FALSE(lateFirstReport);
}

} // namespace
