#include "SdlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "Mp3Error.h"

namespace {

// The library is never unloaded: SDL's audio thread may still be winding down at exit.
TSdlLibrary Load()
{
    void* handle = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        {
        const std::string why = dlerror();
        throw EMp3Error(TMp3Failure::SoundSystem, NoSoundSystemText + why, {}, 0, why);
    }
    TSdlLibrary sdl;
    const auto find = [handle](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function)
            {
            const std::string why = std::string(name) + " is missing from " + SdlLibraryName;
            throw EMp3Error(TMp3Failure::SoundSystem, NoSoundSystemText + why, {}, 0, why);
        }
    };
    find(sdl.SetHint, "SDL_SetHint");
    find(sdl.InitSubSystem, "SDL_InitSubSystem");
    find(sdl.QuitSubSystem, "SDL_QuitSubSystem");
    find(sdl.GetError, "SDL_GetError");
    find(sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
    find(sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
    find(sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
    find(sdl.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
    find(sdl.LockAudioDevice, "SDL_LockAudioDevice");
    find(sdl.UnlockAudioDevice, "SDL_UnlockAudioDevice");
    return sdl;
}

} // namespace

const TSdlLibrary& Sdl()
{
    // A failed load throws out of the initialisation, so the next call tries again.
    static const TSdlLibrary library = Load();
    return library;
}
