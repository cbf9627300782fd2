#include "Mpg123Player.h"

#include <algorithm>
#include <cstring>

#include "GaplessTimeline.h"
#include "Mp3Error.h"

TMpg123Player::~TMpg123Player()
{
    Close();
}

void TMpg123Player::SetFileName(const std::string& fileName)
{
    FFileName = fileName;
}

void TMpg123Player::Open()
{
    // The file open already, unchanged since: no need to read it through again.
    if (FDecoder && FFileName == FOpenName && IdentityOf(FFileName) == FDecoder->Identity()) {
        Stop();
        return;
    }
    Close();
    FDecoder = std::make_unique<TMpg123Decoder>(FFileName);
    FOpenName = FFileName;
    ++FFilesRead;
}

void TMpg123Player::Stop()
{
    StopSound();
    FPlayed = false;
    FStartMs = 0;
    FEndMs.reset();
}

void TMpg123Player::RequireOpen() const
{
    if (!FDecoder)
        throw EMp3Error(TMp3Failure::NoFileOpen, "The media player has no file open.");
}

TMilliseconds TMpg123Player::Length()
{
    RequireOpen();
    return SampleToMs(FDecoder->TotalSamples());
}

void TMpg123Player::SetPosition(TMilliseconds ms)
{
    StopSound(); // as a seek does on any player: the next Play starts here
    FStartMs = ms;
    FPlayed = false;
}

void TMpg123Player::SetEndPos(TMilliseconds ms)
{
    FEndMs = ms;
}

void TMpg123Player::Play()
{
    RequireOpen();
    StopSound();
    FPlayed = false;

    // A range outside the file is refused silently: the mode tells the caller. Compared in
    // milliseconds, as the caller sees the length, so a start at the length never plays the
    // fraction of a millisecond the truncated length leaves out.
    const TMilliseconds length = Length();
    if (FStartMs < 0 || FStartMs >= length || (FEndMs && *FEndMs <= FStartMs))
        return;
    const std::int64_t start = MsToSample(FStartMs);
    const std::int64_t end =
        !FEndMs || *FEndMs >= length ? FDecoder->TotalSamples() : MsToSample(*FEndMs);
    if (end <= start || !FDecoder->Seek(start))
        return;

    FAudio.Acquire();
    FCursor = TCursor{};
    FCursor.Next = FCursor.BufferStart = start;
    FCursor.End = end;
    FCursor.HandedAt = std::chrono::steady_clock::now();
    FDevice = std::make_unique<TSdlAudioDevice>(static_cast<int>(FDecoder->Rate()),
                                                &TMpg123Player::FillCallback, this);
    FPlayed = true;
    FDevice->Start();
}

TPlayerMode TMpg123Player::Mode()
{
    return PlayingNow() ? TPlayerMode::Playing : TPlayerMode::Stopped;
}

TMilliseconds TMpg123Player::Position()
{
    if (!FDecoder)
        return 0;
    if (!FPlayed)
        return FStartMs;
    if (!PlayingNow())
        return SampleToMs(FCursor.BufferStart);
    TSdlAudioLock lock(*FDevice);
    return SampleToMs(HeardSample());
}

void TMpg123Player::Close()
{
    Stop();
    FDecoder.reset();
    FOpenName.clear();
}

// Whether sound is still to be heard; lets the device go once the range is over.
bool TMpg123Player::PlayingNow()
{
    if (!FDevice)
        return false;
    bool finished;
    {
        TSdlAudioLock lock(*FDevice);
        finished = FCursor.Finished;
    }
    // A device that is gone plays nothing more; the poller must see the end, not wait on.
    finished = finished || FDevice->Lost();
    if (finished)
        StopSound();
    return !finished;
}

void TMpg123Player::StopSound()
{
    // Closing the device waits for a running callback; after it nothing touches FCursor.
    FDevice.reset();
}

// The listener hears the buffer handed over last from the moment it was handed over.
std::int64_t TMpg123Player::HeardSample() const
{
    using namespace std::chrono;
    const auto elapsed = duration_cast<microseconds>(steady_clock::now() - FCursor.HandedAt);
    const std::int64_t played = elapsed.count() * FDecoder->Rate() / 1000000;
    return FCursor.BufferStart + std::clamp<std::int64_t>(played, 0, FCursor.BufferCount);
}

void TMpg123Player::FillCallback(void* self, std::uint8_t* stream, int bytes)
{
    static_cast<TMpg123Player*>(self)->Fill(stream, bytes);
}

// On SDL's audio thread, under the device lock.
void TMpg123Player::Fill(std::uint8_t* stream, int bytes)
{
    const std::int64_t room = bytes / TMpg123Decoder::BytesPerSample;
    const std::int64_t wanted = std::min(room, FCursor.End - FCursor.Next);
    std::size_t got = 0;
    if (!FCursor.Finished && wanted > 0)
        got = FDecoder->Read(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(wanted));
    const std::size_t gotBytes = got * TMpg123Decoder::BytesPerSample;
    std::memset(stream + gotBytes, 0, static_cast<std::size_t>(bytes) - gotBytes);

    if (got == 0) {
        // The buffer handed over last has been played out: the range is over.
        FCursor.BufferStart += FCursor.BufferCount;
        FCursor.BufferCount = 0;
        FCursor.Finished = true;
        return;
    }
    FCursor.BufferStart = FCursor.Next;
    FCursor.BufferCount = static_cast<std::int64_t>(got);
    FCursor.Next += FCursor.BufferCount;
    FCursor.HandedAt = std::chrono::steady_clock::now();
}

// Within the file's length, where these are used, neither overflows.
std::int64_t TMpg123Player::MsToSample(TMilliseconds ms) const
{
    return SampleAtMs(ms, static_cast<int>(FDecoder->Rate()));
}

TMilliseconds TMpg123Player::SampleToMs(std::int64_t sample) const
{
    return MsOfSample(sample, static_cast<int>(FDecoder->Rate()));
}
