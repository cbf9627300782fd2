#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ID3v1Tag.h"
#include "MediaPlayer.h"
#include "Milliseconds.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "SaveResult.h"
#include "SaveSegment.h"

// The MP3 cutter behind the window and the command line's play: keeps the analysis of the
// open file, saves segments of it and drives its preview through the media player.
class TMp3Cutter {
public:
    // Takes ownership of the player, which serves the preview only.
    explicit TMp3Cutter(std::unique_ptr<TMediaPlayer> player);
    ~TMp3Cutter();
    TMp3Cutter(const TMp3Cutter&) = delete;
    TMp3Cutter& operator=(const TMp3Cutter&) = delete;

    // Ends any preview, analyses the file anew (see AnalyseMp3File) and keeps the result.
    // When it throws, the kept analysis names the file and is not valid.
    const TMp3Analysis& AnalyseFile(const std::string& fileName);
    const TMp3Analysis& Analysis() const { return FAnalysis; }
    // Ends any preview and keeps an analysis made elsewhere (on a worker thread, say).
    const TMp3Analysis& KeepAnalysis(TMp3Analysis analysis);

    // Saves the segment of the analysed file (see the free SaveSegment).
    TSaveResult SaveSegment(TMilliseconds start, TMilliseconds end, const std::string& outputName,
                            const TID3v1Tag& tag, const std::vector<std::uint8_t>& leading = {},
                            TCutMode mode = TCutMode::Plain) const;

    // False when there is no valid file or the player refuses the range.
    bool PlayRange(TMilliseconds start, TMilliseconds end);
    void StopPlaying();
    // -1 while nothing plays.
    TMilliseconds PlayPosition();
    bool IsStopped();

private:
    std::unique_ptr<TMediaPlayer> FPlayer;
    TMp3Analysis FAnalysis;
};
