#include "PlayerFactory.h"

#include "Mp3Error.h"
#include "Mpg123Player.h"

namespace {

class TLengthlessPlayer : public TMediaPlayer {
public:
    void SetFileName(const std::string&) override {}
    void Open() override {}
    std::int32_t Length() override { return 0; }
    void SetPosition(std::int32_t) override {}
    void SetEndPos(std::int32_t) override {}
    void Play() override { throw EMp3Error("This player only serves the analysis of a cut."); }
    TPlayerMode Mode() override { return TPlayerMode::Stopped; }
    std::int32_t Position() override { return 0; }
    void Close() override {}
};

} // namespace

std::unique_ptr<TMediaPlayer> MakeMediaPlayer()
{
    return std::make_unique<TMpg123Player>();
}

std::unique_ptr<TMediaPlayer> MakeLengthlessPlayer()
{
    return std::make_unique<TLengthlessPlayer>();
}
