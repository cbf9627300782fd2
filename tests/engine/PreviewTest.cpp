#include <gtest/gtest.h>

#include "Mp3Bytes.h"

namespace {

class Preview : public ::testing::Test {
protected:
    TTempDir Dir;
    TTestCutter Engine;
    std::string Path = Dir.Write("in.mp3", Frames44k(10));

    void SetUp() override
    {
        Engine.Analyse(Path);
        Engine.Player.Calls.clear();
    }
};

TEST_F(Preview, PlayRangeDrivesThePlayerInOrder)
{
    EXPECT_TRUE(Engine.Cutter->PlayRange(1500, 4000));
    EXPECT_EQ(Engine.Player.Calls,
              (std::vector<std::string>{"SetFileName", "Open", "SetPosition 1500",
                                        "SetEndPos 4000", "Play"}));
    EXPECT_EQ(Engine.Player.FileName, Path);
    EXPECT_FALSE(Engine.Cutter->IsStopped());
    Engine.Player.Position = 2100;
    EXPECT_EQ(Engine.Cutter->PlayPosition(), 2100);
}

TEST_F(Preview, NothingPlaysWithoutAValidFile)
{
    Engine.Analyse(Dir.Write("bad.mp3", TBytes(10, 0)));
    Engine.Player.Calls.clear();
    EXPECT_FALSE(Engine.Cutter->PlayRange(0, 1000));
    EXPECT_TRUE(Engine.Player.Calls.empty());
}

TEST_F(Preview, RefusedRangeIsFalseNotAnError)
{
    Engine.Player.RefusePlay = true;
    EXPECT_FALSE(Engine.Cutter->PlayRange(5000, 100));
    EXPECT_EQ(Engine.Cutter->PlayPosition(), -1);
}

TEST_F(Preview, PlayerOpenErrorReachesTheCaller)
{
    Engine.Player.FailOpen = true;
    EXPECT_THROW(Engine.Cutter->PlayRange(0, 1000), EMp3Error);
}

// Stopping keeps the file open in the player, so that the next Play need not read it again.
TEST_F(Preview, StopKeepsTheFileAndPositionTurnsNegative)
{
    ASSERT_TRUE(Engine.Cutter->PlayRange(0, 1000));
    Engine.Cutter->StopPlaying();
    EXPECT_EQ(Engine.Player.Calls.back(), "Stop");
    EXPECT_TRUE(Engine.Cutter->IsStopped());
    EXPECT_EQ(Engine.Cutter->PlayPosition(), -1);
}

TEST_F(Preview, OnlyThePlayingModeGivesAPosition)
{
    Engine.Player.Position = 10;
    Engine.Player.Mode = TPlayerMode::Stopped;
    EXPECT_EQ(Engine.Cutter->PlayPosition(), -1);
    EXPECT_TRUE(Engine.Cutter->IsStopped());
    Engine.Player.Mode = TPlayerMode::Playing;
    EXPECT_EQ(Engine.Cutter->PlayPosition(), 10);
    EXPECT_FALSE(Engine.Cutter->IsStopped());
}

// Times reach the player whole: 64 bits, as everywhere.
TEST_F(Preview, TimesAreHandedOnWhole)
{
    ASSERT_TRUE(Engine.Cutter->PlayRange(0x100000000LL + 5, 0x100000000LL + 9));
    EXPECT_EQ(Engine.Player.Calls[2], "SetPosition 4294967301");
    EXPECT_EQ(Engine.Player.Calls[3], "SetEndPos 4294967305");
    Engine.Player.Position = 0x100000000LL + 7;
    EXPECT_EQ(Engine.Cutter->PlayPosition(), 0x100000000LL + 7);
}

} // namespace
