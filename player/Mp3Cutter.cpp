#include "Mp3Cutter.h"

#include "SaveSegment.h"

TMp3Cutter::TMp3Cutter(std::unique_ptr<TMediaPlayer> player)
    : FPlayer(std::move(player))
{
}

TMp3Cutter::~TMp3Cutter()
{
    try {
        if (FPlayer)
            FPlayer->Close();
    } catch (...) {
        // Nothing can be reported from here; the player is destroyed all the same.
    }
}

const TMp3Analysis& TMp3Cutter::AnalyseFile(const std::string& fileName)
{
    // A preview of the file analysed before ends here.
    FPlayer->Close();
    FAnalysis = TMp3Analysis{};
    FAnalysis.FileName = fileName;
    FAnalysis = AnalyseMp3File(fileName);
    return FAnalysis;
}

const TMp3Analysis& TMp3Cutter::KeepAnalysis(TMp3Analysis analysis)
{
    FPlayer->Close();
    FAnalysis = std::move(analysis);
    return FAnalysis;
}

TSaveResult TMp3Cutter::SaveSegment(TMilliseconds start, TMilliseconds end,
                                    const std::string& outputName, const TID3v1Tag& tag,
                                    const std::vector<std::uint8_t>& leading, TCutMode mode) const
{
    return ::SaveSegment(FAnalysis, start, end, outputName, tag, leading, mode);
}
