#pragma once
#include "ScratchDir.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakePlayer.h"
#include "Mp3Cutter.h"

// Byte fixtures for the engine tests: synthetic frames, tags and files in a private folder.
using TBytes = std::vector<std::uint8_t>;

struct THeaderFields {
    int VersionCode = 3; // 0 = MPEG 2.5, 2 = MPEG 2, 3 = MPEG 1
    int Layer = 3;
    int BitrateIndex = 9;
    int RateIndex = 0;
    int Padding = 0;
    bool Mono = false;
};

// MPEG 1 layer 3, 128 kbit/s, 44100 Hz: 417 bytes (418 padded), 26.12 ms.
inline THeaderFields Mpeg1Layer3(int padding = 0) { return {3, 3, 9, 0, padding, false}; }
// MPEG 1 layer 3, 96 kbit/s, 48000 Hz: 288 bytes, 24 ms.
inline THeaderFields Mpeg1Layer3At48k() { return {3, 3, 7, 1, 0, false}; }

TBytes HeaderBytes(const THeaderFields& fields);
// A whole audio frame: the header, then filler that holds no 0xFF byte and no marker.
TBytes Frame(const THeaderFields& fields, std::uint8_t fill = 0x11);
// A frame carrying an encoder's marker ("Xing", "Info" at the side-info offset, "VBRI" at 36).
TBytes MarkerFrame(const THeaderFields& fields, const char* marker);
// n frames of 128 kbit/s at 44100 Hz with every third frame padded, as a CBR encoder does.
TBytes Frames44k(int n);
// Where frame index of Frames44k stands.
std::size_t OffsetOfFrame44k(int index);
// An ID3v2 tag whose header announces bodySize (syncsafe) followed by bodySize bytes.
TBytes ID3v2Tag(std::uint32_t bodySize);
// A 128-byte ID3v1 tag.
TBytes ID3v1Bytes(const std::string& title, int track, int genre);
TBytes APEFooter();

TBytes operator+(TBytes a, const TBytes& b);
TBytes Repeat(const TBytes& unit, int times);

// A private folder, removed with everything in it at the end of the test.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    std::string Path(const std::string& name) const { return FPath + "/" + name; }
    std::string Write(const std::string& name, const TBytes& bytes) const;
    const std::string& Root() const { return FPath; }

private:
    std::string FPath;
};

TBytes ReadBytes(const std::string& path);
bool Exists(const std::string& path);

// A cutter over a fake player.
struct TTestCutter {
    TFakePlayer::TState Player;
    std::unique_ptr<TMp3Cutter> Cutter;
    TTestCutter();
    void Analyse(const std::string& path) { Cutter->AnalyseFile(path); }
    const TMp3Analysis& Info() const { return Cutter->Analysis(); }
};
