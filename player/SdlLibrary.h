#pragma once
#include <SDL.h>

// SDL's functions the player uses, from the library loaded on first use: only playing needs
// SDL (and the forty-odd libraries it brings), so analysing, cutting and the window's
// start never load it.
struct TSdlLibrary {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
    decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
};

// How a reason starts when sound cannot start at all.
inline constexpr const char* NoSoundSystemText = "Cannot start the sound system. ";

// The library's file name as the dynamic loader finds it (its ABI name).
inline constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Loads the library once, on the first call; later calls return the same functions.
// Throws EMp3Error with the loader's text when it or one of its functions is missing.
const TSdlLibrary& Sdl();
