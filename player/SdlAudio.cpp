#include "SdlAudio.h"

#include <string>

#include "Mp3Error.h"
#include "SdlLibrary.h"

namespace {

// About 20 ms per callback at any rate: short enough that counting whole buffers keeps
// the position within reach of what is heard.
Uint16 BufferSamples(int rate)
{
    Uint16 samples = 64;
    while (samples * 2 <= rate / 40)
        samples *= 2;
    return samples;
}

} // namespace

TSdlAudioSubsystem::~TSdlAudioSubsystem()
{
    if (FHeld)
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void TSdlAudioSubsystem::Acquire()
{
    if (FHeld)
        return;
    // Audio brings up SDL's event subsystem, which would otherwise take over Ctrl+C and
    // SIGTERM from the program (the editor, the command-line tool) for a quit event no one reads.
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw EMp3Error(TMp3Failure::SoundSystem, std::string(NoSoundSystemText) + Sdl().GetError(), {}, 0, Sdl().GetError());
    FHeld = true;
}

TSdlAudioDevice::TSdlAudioDevice(int rate, TFill fill, void* context)
{
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = BufferSamples(rate);
    wanted.callback = fill;
    wanted.userdata = context;
    // No allowed changes: SDL converts to whatever the hardware takes, so the callback
    // always sees this rate and format.
    FId = Sdl().OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (FId == 0)
        throw EMp3Error(TMp3Failure::SoundDevice, std::string("Cannot open the audio device. ") + Sdl().GetError(), {}, 0,
                        Sdl().GetError());
}

TSdlAudioDevice::~TSdlAudioDevice()
{
    Sdl().CloseAudioDevice(FId);
}

void TSdlAudioDevice::Start()
{
    Sdl().PauseAudioDevice(FId, 0);
}

bool TSdlAudioDevice::Lost() const
{
    return Sdl().GetAudioDeviceStatus(FId) == SDL_AUDIO_STOPPED;
}

TSdlAudioLock::TSdlAudioLock(const TSdlAudioDevice& device) : FId(device.Id())
{
    Sdl().LockAudioDevice(FId);
}

TSdlAudioLock::~TSdlAudioLock()
{
    Sdl().UnlockAudioDevice(FId);
}
