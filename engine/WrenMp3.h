#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ID3v1Tag.h"
#include "MediaPlayer.h"
#include "Mp3DataInfo.h"
#include "Mp3Error.h"

// The MP3 engine: analyses a file, writes segments of it, drives its preview.
class TWrenMP3 {
public:
    // Takes ownership of the player. Analyses fileName when it names an existing file.
    explicit TWrenMP3(std::unique_ptr<TMediaPlayer> player, const std::string& fileName = {});
    ~TWrenMP3();
    TWrenMP3(const TWrenMP3&) = delete;
    TWrenMP3& operator=(const TWrenMP3&) = delete;

    TMp3DataInfo DataInfo;

    // Fills DataInfo anew. Throws EMp3Error when the file or the player cannot open it.
    void AnalyseFile(const std::string& fileName);

    // Writes the frames between start and end (ms) to outputName, followed by tag when
    // its Header reads "TAG". False, with bytes and duration untouched, when there is no
    // valid analysed file, it is gone, or the output cannot be written safely (it is the
    // source itself, or cannot be created). Read and write failures throw EMp3Error and
    // leave no partial output.
    bool SaveSegment(std::int32_t start, std::int32_t end, const std::string& outputName,
                     TID3v1Tag tag, std::int64_t& bytes, std::int64_t& duration);

    bool PlayRange(std::int64_t start, std::int64_t end);
    void StopPlaying();
    std::int64_t PlayPosition();
    bool IsStopped();

    TMediaPlayer& Player() { return *FPlayer; }

private:
    std::unique_ptr<TMediaPlayer> FPlayer;
};
