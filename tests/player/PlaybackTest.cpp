// Playing a range through SDL's dummy driver, which consumes samples in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <ostream>
#include <thread>
#include <vector>

#include "Mp3Error.h"
#include "Mpg123Player.h"
#include "PlaybackWait.h"
#include "PlayerTestSupport.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const char* const ToneFile = "cbr128_stereo_44k_tag.mp3"; // 3030 ms

// What the engine's PlayPosition makes of the player's answers.
std::int64_t EnginePosition(TMpg123Player& player)
{
    return player.Mode() == TPlayerMode::Playing ? player.Position() : -1;
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override
    {
        Player.SetFileName(FixturePath(ToneFile));
        Player.Open();
    }

    void PlayRange(TMilliseconds start, TMilliseconds end)
    {
        Player.SetPosition(start);
        Player.SetEndPos(end);
        Player.Play();
    }

    TMpg123Player Player;
};

// The position moves on with the sound, never back, never ahead of the clock taken before
// Play, and ends at the range's end once the whole range was played. How closely it follows
// the clock depends on the machine's load: bench/playback-clock measures that.
TEST_F(Playback, PositionFollowsTheClockFromStartToEnd)
{
    const TMilliseconds start = 500, end = 2500;
    const TPlayClock clock;
    PlayRange(start, end);
    ASSERT_TRUE(Player.Mode() == TPlayerMode::Playing || clock.CanBeOver(end - start));

    std::int64_t previous = start;
    int polls = 0;
    for (;;) {
        const std::int64_t position = EnginePosition(Player);
        const std::int64_t furthest = clock.Furthest(start);
        if (position < 0)
            break;
        ++polls;
        EXPECT_GE(position, previous) << "went back after " << polls << " polls";
        EXPECT_LE(position, end);
        EXPECT_LE(position, furthest) << "ahead of the clock";
        previous = position;
        ASSERT_LT(clock.ElapsedMs(), 60000) << "never stopped";
        std::this_thread::sleep_for(10ms);
    }
    // Stopped once the whole range was played, not before. (A starved test may first look
    // only after the end: no polls then, and the end's checks still hold.)
    EXPECT_GE(clock.Furthest(0), end - start);
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    EXPECT_EQ(Player.Position(), end);
}

TEST(PlaybackOfALongFile, ModeIsPlayingRightAfterPlayAndTheSoundGoesOnInTheBackground)
{
    // A minute of sound: it is still playing once the position has moved, however late the
    // test gets to look.
    const auto one = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    std::vector<std::uint8_t> minute;
    for (int i = 0; i < 20; ++i)
        minute.insert(minute.end(), one.begin(), one.end());
    TScratchFile file(minute);
    TMpg123Player player;
    player.SetFileName(file.Path());
    player.Open();
    ASSERT_GT(player.Length(), 59000);
    player.SetPosition(0);
    player.Play();
    EXPECT_EQ(player.Mode(), TPlayerMode::Playing);
    EXPECT_TRUE(WaitFor([&] { return player.Position() >= 200; }));
    EXPECT_EQ(player.Mode(), TPlayerMode::Playing);
    player.Close();
}

TEST_F(Playback, PlayingAgainRestartsFromTheNewStart)
{
    PlayRange(0, 3000);
    ASSERT_TRUE(WaitFor([&] { return Player.Position() >= 400; }));

    const TPlayClock again;
    PlayRange(2000, 3000);
    EXPECT_TRUE(Player.Mode() == TPlayerMode::Playing || again.CanBeOver(1000));
    EXPECT_GE(Player.Position(), 2000);
    EXPECT_LE(Player.Position(), again.Furthest(2000));
    ASSERT_TRUE(WaitFor([&] { return Player.Position() >= 2200; }));

    // Play alone replays the range from its start.
    const TPlayClock replay;
    Player.Play();
    EXPECT_TRUE(Player.Mode() == TPlayerMode::Playing || replay.CanBeOver(1000));
    EXPECT_GE(Player.Position(), 2000);
    EXPECT_LE(Player.Position(), replay.Furthest(2000));
}

TEST_F(Playback, EndBeyondTheLengthPlaysToTheEnd)
{
    const TMilliseconds length = Player.Length();
    const TPlayClock clock;
    PlayRange(length - 300, length + 5000);
    EXPECT_TRUE(Player.Mode() == TPlayerMode::Playing || clock.CanBeOver(300));
    EXPECT_TRUE(WaitFor([&] { return Player.Mode() == TPlayerMode::Stopped; }));
    EXPECT_EQ(Player.Position(), length);
}

TEST_F(Playback, CloseStopsTheSoundAndIsHarmlessTwice)
{
    PlayRange(0, 3000);
    ASSERT_TRUE(WaitFor([&] { return Player.Position() > 100; }));
    Player.Close();
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    EXPECT_EQ(EnginePosition(Player), -1);
    Player.Close();
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    EXPECT_THROW(Player.Length(), EMp3Error);
}

TEST(PlayerWithoutFile, ReportsStoppedAndRefusesToPlay)
{
    TMpg123Player player;
    player.Close();
    EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);
    EXPECT_EQ(player.Position(), 0);
    EXPECT_THROW(player.Play(), EMp3Error);
    EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);
}

struct TRefusedRange {
    const char* Name;
    TMilliseconds Start, End; // -1 stands for the length of the file
};

void PrintTo(const TRefusedRange& r, std::ostream* out) { *out << r.Name; }

class RefusedRange : public Playback, public ::testing::WithParamInterface<TRefusedRange> {};

TEST_P(RefusedRange, DoesNotPlayAndIsNoError)
{
    const TMilliseconds length = Player.Length();
    auto resolve = [&](TMilliseconds ms) { return ms == -1 ? length : ms; };
    const TRefusedRange& r = GetParam();
    EXPECT_NO_THROW(PlayRange(resolve(r.Start), resolve(r.End)));
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
    EXPECT_EQ(EnginePosition(Player), -1);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RefusedRange, ::testing::Values(
    TRefusedRange{"StartAtTheLength", -1, -1},
    TRefusedRange{"StartAtTheLengthEndBeyond", -1, 100000},
    TRefusedRange{"StartBeyondTheLength", 5000, 6000},
    TRefusedRange{"EndAtTheStart", 1000, 1000},
    TRefusedRange{"EndBeforeTheStart", 1000, 500},
    TRefusedRange{"NegativeStart", -200, 500},
    TRefusedRange{"NegativeEnd", 0, -5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Playback, ARefusedRangeStopsTheOneBefore)
{
    const TPlayClock clock;
    PlayRange(0, 3000);
    ASSERT_TRUE(Player.Mode() == TPlayerMode::Playing || clock.CanBeOver(3000));
    PlayRange(1000, 1000);
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
}

// Closing and playing in quick succession while the callback runs: no crash, no hang,
// and the player ends in the state of the last call (run under a sanitizer to see races).
TEST_F(Playback, QuickSuccessionOfPlayAndClose)
{
    for (int i = 0; i < 40; ++i) {
        PlayRange(i * 10, 3000);
        if (i % 3 == 0)
            std::this_thread::sleep_for(milliseconds(i % 7));
        if (i % 2 == 0) {
            Player.Close();
            Player.Open();
        }
    }
    const TPlayClock clock;
    PlayRange(100, 3000);
    EXPECT_TRUE(Player.Mode() == TPlayerMode::Playing || clock.CanBeOver(2900));
    Player.Close();
    EXPECT_EQ(Player.Mode(), TPlayerMode::Stopped);
}

TEST(PlaybackOfEachFixture, PlaysToItsEnd)
{
    for (const char* name : {"vbr_mono_22k_id3v2.mp3", "mpeg25_mono_8k.mp3",
                             "cbr96_stereo_48k.mp3", "layer2_stereo_44k.mp2"}) {
        SCOPED_TRACE(name);
        TMpg123Player player;
        player.SetFileName(FixturePath(name));
        player.Open();
        const TMilliseconds length = player.Length();
        player.SetPosition(length - 250);
        const TPlayClock clock;
        player.Play();
        EXPECT_TRUE(player.Mode() == TPlayerMode::Playing || clock.CanBeOver(250));
        EXPECT_TRUE(WaitFor([&] { return player.Mode() == TPlayerMode::Stopped; }));
        EXPECT_EQ(player.Position(), length);
    }
}

// Damage in the middle of the stream neither stops the preview early nor hangs it.
TEST(PlaybackOfDamagedFile, PlaysOnToTheEnd)
{
    const auto clean = ReadBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    const auto starts = FrameStarts(clean, 128000);
    auto zeroed = clean;
    std::fill(zeroed.begin() + starts[40], zeroed.begin() + starts[47], 0);
    auto noise = clean;
    std::mt19937 random(7);
    for (std::size_t i = starts[40] + 100; i < starts[47]; ++i)
        noise[i] = static_cast<std::uint8_t>(random());

    for (const auto* bytes : {&zeroed, &noise}) {
        TScratchFile file(*bytes);
        TMpg123Player player;
        player.SetFileName(file.Path());
        player.Open();
        const TMilliseconds length = player.Length();
        player.SetPosition(800);
        const TPlayClock clock;
        player.Play();
        EXPECT_TRUE(player.Mode() == TPlayerMode::Playing || clock.CanBeOver(length - 800));
        EXPECT_TRUE(WaitFor([&] { return player.Mode() == TPlayerMode::Stopped; }));
        EXPECT_EQ(player.Position(), length);
    }
}

} // namespace
