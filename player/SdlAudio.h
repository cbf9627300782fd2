#pragma once
#include <cstdint>

// The one place that starts and stops SDL's audio subsystem and opens its devices.

// Holds SDL's audio subsystem (SDL counts these holds) from Acquire to destruction.
class TSdlAudioSubsystem {
public:
    TSdlAudioSubsystem() = default;
    ~TSdlAudioSubsystem();
    TSdlAudioSubsystem(const TSdlAudioSubsystem&) = delete;
    TSdlAudioSubsystem& operator=(const TSdlAudioSubsystem&) = delete;

    // Starts the subsystem on first use; throws EMp3Error with SDL's text when there is none.
    void Acquire();

private:
    bool FHeld = false;
};

// An open output device fed 16-bit stereo by a callback on SDL's audio thread. It opens
// paused; the callback runs under the device lock, which TSdlAudioLock takes from outside.
class TSdlAudioDevice {
public:
    using TFill = void (*)(void* context, std::uint8_t* stream, int bytes);

    // Throws EMp3Error with SDL's text when no device can be opened.
    TSdlAudioDevice(int rate, TFill fill, void* context);
    // Returns once the callback has stopped for good.
    ~TSdlAudioDevice();
    TSdlAudioDevice(const TSdlAudioDevice&) = delete;
    TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;

    void Start();
    // The device went away (unplugged, sound server gone): SDL calls the callback no more.
    bool Lost() const;
    std::uint32_t Id() const { return FId; }

private:
    std::uint32_t FId = 0;
};

// Keeps the device's callback out while the caller reads or writes what it shares.
class TSdlAudioLock {
public:
    explicit TSdlAudioLock(const TSdlAudioDevice& device);
    ~TSdlAudioLock();
    TSdlAudioLock(const TSdlAudioLock&) = delete;
    TSdlAudioLock& operator=(const TSdlAudioLock&) = delete;

private:
    std::uint32_t FId;
};
