// The preview as the editor drives it: TMp3Cutter's PlayRange, StopPlaying, PlayPosition and
// IsStopped over the real player and SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Mp3Error.h"
#include "Mpg123Player.h"
#include "PlaybackWait.h"
#include "PlayerTestSupport.h"
#include "Mp3Cutter.h"

namespace {

using namespace std::chrono_literals;

std::unique_ptr<TMp3Cutter> AnalysedEngine(const std::string& path)
{
    auto engine = std::make_unique<TMp3Cutter>(std::make_unique<TMpg123Player>());
    engine->AnalyseFile(path);
    return engine;
}

// However the threads are scheduled: until it stops, the position moves on within the file;
// it stops only once the whole file can have played, and then reads -1.
TEST(EnginePreview, PlaysTheWholeFileAndThenReportsStopped)
{
    auto engine = AnalysedEngine(FixturePath("mpeg25_mono_8k.mp3"));
    ASSERT_TRUE(engine->Analysis().Valid);
    const std::int64_t length = engine->Analysis().DurationMs;
    // The fixture's 30 frames of 576 samples at 8000 Hz give 30 * 576 * 1000 / 8000 = 2160 ms.
    ASSERT_EQ(length, 2160);

    // The clock starts just before PlayRange, so Furthest(0) serves as the highest position
    // playback can have reached in the time since.
    const TPlayClock clock;
    engine->PlayRange(0, length);
    std::int64_t previous = 0;
    // Polls until PlayPosition turns negative, checking on each reading that the position never
    // goes back and stays within both the file and the elapsed time; 60 s leaves room for slow
    // scheduling.
    const bool stopped = WaitFor(
        [&] {
            const std::int64_t position = engine->PlayPosition();
            if (position < 0)
                return true;
            EXPECT_GE(position, previous);
            EXPECT_LE(position, length + 1); // the lead rounded up on the way in, down on the way out
            EXPECT_LE(position, clock.Furthest(0));
            previous = position;
            return false;
        },
        60s);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(engine->IsStopped());
    EXPECT_EQ(engine->PlayPosition(), -1);
    // Reporting stopped is accepted only once at least the file's whole length in wall time has
    // passed.
    EXPECT_GE(clock.Furthest(0), length);
}

TEST(EnginePreview, APlayRangeWhileAnotherPlaysStartsTheNewOne)
{
    auto engine = AnalysedEngine(FixturePath("cbr128_stereo_44k_tag.mp3"));
    engine->PlayRange(0, 3000);
    // Waits until the first range has played 300 ms or has ended, so that the second PlayRange
    // usually lands on a running preview.
    ASSERT_TRUE(WaitFor([&] { return engine->PlayPosition() >= 300 || engine->IsStopped(); }));

    const TPlayClock clock;
    // After the restart at 2000 ms, a non-negative position must lie between 2000 and how far
    // elapsed time allows from 2000.
    engine->PlayRange(2000, 2600);
    const std::int64_t position = engine->PlayPosition();
    if (position >= 0) {
        EXPECT_GE(position, 2000);
        EXPECT_LE(position, clock.Furthest(2000));
    } else {
        // Already over: only when the new range's time has passed.
        EXPECT_GE(clock.Furthest(0), 600);
    }
    EXPECT_TRUE(WaitFor([&] { return engine->IsStopped(); }));
    EXPECT_EQ(engine->PlayPosition(), -1);
}

TEST(EnginePreview, StopPlayingIsHarmlessInEveryState)
{
    auto engine = AnalysedEngine(FixturePath("cbr128_stereo_44k_tag.mp3"));
    engine->StopPlaying(); // nothing open
    EXPECT_TRUE(engine->IsStopped());

    // Either a started preview or one that has already stopped is accepted, so the test holds
    // however fast the dummy driver plays.
    ASSERT_TRUE(engine->PlayRange(500, 3000) || engine->IsStopped());
    ASSERT_TRUE(WaitFor([&] { return engine->PlayPosition() > 600 || engine->IsStopped(); }));
    engine->StopPlaying();
    EXPECT_TRUE(engine->IsStopped());
    EXPECT_EQ(engine->PlayPosition(), -1);
    // A second StopPlaying on an engine that is already stopped must leave the same state.
    engine->StopPlaying();
    EXPECT_TRUE(engine->IsStopped());
    EXPECT_EQ(engine->PlayPosition(), -1);
}

TEST(EnginePreview, AnalysingAnotherFileEndsThePreview)
{
    // The editor's timer goes on polling: it must see the end.
    auto engine = AnalysedEngine(FixturePath("cbr128_stereo_44k_tag.mp3"));
    ASSERT_TRUE(engine->PlayRange(0, 3000));
    // The new analysis must end the running preview by itself, before any further poll.
    engine->AnalyseFile(FixturePath("cbr96_stereo_48k.mp3"));
    EXPECT_TRUE(engine->IsStopped());
    EXPECT_EQ(engine->PlayPosition(), -1);
}

TEST(EnginePreview, WithoutAValidFilePlayRangeIsFalse)
{
    TMp3Cutter fresh(std::make_unique<TMpg123Player>());
    // A cutter that was never given a file refuses to play and stays stopped.
    EXPECT_FALSE(fresh.PlayRange(0, 1000));
    EXPECT_TRUE(fresh.IsStopped());
    EXPECT_EQ(fresh.PlayPosition(), -1);

    auto notMp3 = AnalysedEngine(FixturePath("wav_renamed.mp3"));
    ASSERT_FALSE(notMp3->Analysis().Valid);
    EXPECT_FALSE(notMp3->PlayRange(0, 1000));
    EXPECT_EQ(notMp3->PlayPosition(), -1);
}

TEST(EnginePreview, ARefusedRangeIsFalseAndNoError)
{
    auto engine = AnalysedEngine(FixturePath("cbr128_stereo_44k_tag.mp3"));
    const std::int64_t length = engine->Analysis().DurationMs;
    // A start at the end, an empty range and a reversed range are each refused by returning false,
    // not by throwing.
    for (auto [start, end] : {std::pair<std::int64_t, std::int64_t>{length, length + 1000},
                              {1000, 1000}, {1000, 400}}) {
        SCOPED_TRACE(start);
        EXPECT_FALSE(engine->PlayRange(start, end));
        EXPECT_TRUE(engine->IsStopped());
        EXPECT_EQ(engine->PlayPosition(), -1);
    }
}

TEST(EnginePreview, AFileGoneSinceTheAnalysisGivesAnErrorWithPathAndReason)
{
    TScratchFile file(ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3")), "gone.mp3");
    auto engine = AnalysedEngine(file.Path());
    ASSERT_TRUE(engine->Analysis().Valid);
    // With the file removed after the analysis, opening it fails; the error must name the path and
    // the system's reason, and the engine must be left stopped.
    std::filesystem::remove(file.Path());
    try {
        engine->PlayRange(0, 1000);
        FAIL() << "played a removed file";
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find(file.Path()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(engine->IsStopped());
    EXPECT_EQ(engine->PlayPosition(), -1);
}

} // namespace
