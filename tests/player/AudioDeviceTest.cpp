// Without a usable sound device Play fails with SDL's own text and nothing plays; opening
// and the length still work. SDL reads its driver choice when the audio subsystem starts, so
// each case sets the environment while no player holds the subsystem.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Mp3Error.h"
#include "Mpg123Player.h"
#include "PlayerTestSupport.h"

namespace {

// Sets environment variables for its lifetime and puts the old values back.
class TScopedEnvironment {
public:
    explicit TScopedEnvironment(std::vector<std::pair<std::string, std::string>> values)
    {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~TScopedEnvironment()
    {
        for (auto& [name, old] : FSaved) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

struct TNoDeviceCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Environment;
};

void PrintTo(const TNoDeviceCase& c, std::ostream* out) { *out << c.Name; }

class NoSoundDevice : public ::testing::TestWithParam<TNoDeviceCase> {};

TEST_P(NoSoundDevice, PlayFailsWithSdlsTextAndNothingPlays)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a player outlived its test";
    {
        TScopedEnvironment environment(GetParam().Environment);
        TMpg123Player player;
        player.SetFileName(FixturePath("cbr128_stereo_44k_notag.mp3"));
        player.Open();
        EXPECT_EQ(player.Length(), 3030);
        player.SetPosition(0);
        player.SetEndPos(1000);
        try {
            player.Play();
            FAIL() << "played without a device";
        } catch (const EMp3Error& e) {
            const std::string sdlText = SDL_GetError();
            ASSERT_FALSE(sdlText.empty());
            EXPECT_NE(std::string(e.what()).find(sdlText), std::string::npos)
                << e.what() << " / " << sdlText;
        }
        EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);
        player.Close();
        player.Close();
    }
    // The subsystem is let go with the player: the next one starts afresh with the driver
    // the environment names again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    TMpg123Player player;
    player.SetFileName(FixturePath("cbr128_stereo_44k_notag.mp3"));
    player.Open();
    player.Play();
    EXPECT_EQ(player.Mode(), TPlayerMode::Playing);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoSoundDevice, ::testing::Values(
    // SDL cannot start its audio subsystem at all.
    TNoDeviceCase{"UnknownDriver", {{"SDL_AUDIODRIVER", "tessary-no-such-driver"}}},
    // The subsystem starts, but the device cannot be opened (as with no sound card).
    TNoDeviceCase{"MissingAlsaDevice",
                  {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "tessary_no_such_pcm"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

bool HandlerIsDefault(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Ctrl+C must still end the editor, and reach the tool's own handler, after a preview.
TEST(SoundSystem, LeavesTheProgramsSignalsAlone)
{
    ASSERT_TRUE(HandlerIsDefault(SIGINT));
    ASSERT_TRUE(HandlerIsDefault(SIGTERM));
    TMpg123Player player;
    player.SetFileName(FixturePath("mpeg25_mono_8k.mp3"));
    player.Open();
    player.Play();
    ASSERT_EQ(player.Mode(), TPlayerMode::Playing);
    EXPECT_TRUE(HandlerIsDefault(SIGINT));
    EXPECT_TRUE(HandlerIsDefault(SIGTERM));
}

} // namespace
