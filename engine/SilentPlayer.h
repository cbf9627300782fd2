#pragma once
#include "MediaPlayer.h"
#include "Mp3Error.h"

// A player for analyses that need no sound and no playing length (a cut whose end is
// given, fuzzing): it opens nothing, reports a length of 0 and refuses to play.
class TSilentPlayer : public TMediaPlayer {
public:
    void SetFileName(const std::string&) override {}
    void Open() override {}
    std::int32_t Length() override { return 0; }
    void SetPosition(std::int32_t) override {}
    void SetEndPos(std::int32_t) override {}
    void Play() override { throw EMp3Error("This player only serves analyses; it cannot play."); }
    TPlayerMode Mode() override { return TPlayerMode::Stopped; }
    std::int32_t Position() override { return 0; }
    void Close() override {}
};
