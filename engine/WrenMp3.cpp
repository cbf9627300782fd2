/*
 * Analyses an MP3 file into DataInfo and owns the player that measures its length. AnalyseFile
 * reads a leading ID3v2 tag and the zero bytes after it. It then finds the ID3v1 tag and APE
 * footer that bound the audio, confirms the first frame against that bound and copies its header
 * fields. Only then is the player opened. Each early return leaves DataInfo invalid with only name
 * and size set, and the player untouched.
 */
#include "WrenMp3.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>

#include "FileReader.h"
#include "FrameHeader.h"
#include "FrameWalk.h"
#include "ID3v1Io.h"

namespace {

constexpr int ID3v2HeaderSize = 10;
constexpr int ID3v2FooterSize = 10;
constexpr std::uint8_t ID3v2FooterFlag = 0x10;
constexpr int APEFooterSize = 32;

bool IsExistingFile(const std::string& name)
{
    struct stat st {};
    // Only regular files pass, so the constructor skips analysis for an empty name, a missing path
    // or a folder.
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool BytesRead(TFileReader& file, std::int64_t pos, void* dst, std::size_t n)
{
    // A negative position fails before any read, and a short read counts as a failure.
    return pos >= 0 && file.ReadAt(pos, dst, n) == n;
}

} // namespace

TWrenMP3::TWrenMP3(std::unique_ptr<TMediaPlayer> player, const std::string& fileName)
    : FPlayer(std::move(player))
{
    if (IsExistingFile(fileName))
        AnalyseFile(fileName);
}

TWrenMP3::~TWrenMP3()
{
    try {
        // Player calls throw EMp3Error on failure, and nothing may escape a destructor.
        if (FPlayer)
            FPlayer->Close();
    } catch (...) {
        // Nothing can be reported from here; the player is destroyed all the same.
    }
}

void TWrenMP3::AnalyseFile(const std::string& fileName)
{
    // Reset first, so a failed analysis keeps no fields from an earlier file.
    DataInfo = TMp3DataInfo{};
    DataInfo.FileName = fileName;

    {
        TFileReader file(fileName);
        DataInfo.FileSize = file.Size();
        const std::int64_t size = file.Size();

        std::uint8_t b[ID3v2HeaderSize];
        std::int64_t first = 0;
        if (!BytesRead(file, 0, b, 4))
            return;
        if (std::memcmp(b, "ID3", 3) == 0) {
            if (!BytesRead(file, 0, b, ID3v2HeaderSize))
                return;
            // The size is a syncsafe integer of four 7-bit digits, plus the header: bytes 0, 0, 2,
            // 1 give 2*128 + 1 + 10 = 267.
            DataInfo.ID3v2Size = (b[6] & 0x7F) * 2097152 + (b[7] & 0x7F) * 16384
                + (b[8] & 0x7F) * 128 + (b[9] & 0x7F) + ID3v2HeaderSize;
            if (b[3] == 4 && (b[5] & ID3v2FooterFlag))
                DataInfo.ID3v2Size += ID3v2FooterSize; // a version 2.4 footer repeats the header
            if (DataInfo.ID3v2Size > size)
                return; // the tag claims more than the file holds
            std::int64_t zeros = file.CountZeros(DataInfo.ID3v2Size);
            DataInfo.ZeroPadding = static_cast<std::int32_t>(std::min<std::int64_t>(zeros, INT32_MAX));
            // The first frame must start right after the zero padding; more zeros than an int32
            // holds end the analysis.
            first = DataInfo.ID3v2Size + zeros;
            if (zeros > INT32_MAX || !BytesRead(file, first, b, 4))
                return;
        }

        // The trailing tags bound the audio, which the first frame is checked against.
        TID3v1Bytes tail{};
        std::int64_t tagPos = size - ID3v1TagSize;
        const bool hasID3v1 = tagPos >= first && BytesRead(file, tagPos, tail.data(), tail.size())
            && std::memcmp(tail.data(), "TAG", 3) == 0;
        std::int64_t apePos = size - (hasID3v1 ? ID3v1TagSize : 0) - APEFooterSize;
        char ape[8];
        const bool hasAPE = apePos >= first && BytesRead(file, apePos, ape, sizeof ape)
            && std::memcmp(ape, "APETAGEX", 8) == 0;
        const std::int64_t audioEnd =
            size - (hasID3v1 ? ID3v1TagSize : 0) - (hasAPE ? APEFooterSize : 0);

        TFrameHeader header;
        if (!IsConfirmedFrame(file, first, audioEnd, &header))
            return;

        DataInfo.MpegVersion = header.MpegVersion;
        DataInfo.Layer = header.Layer;
        DataInfo.Bitrate = header.Bitrate;
        DataInfo.SampleRate = header.SampleRate;
        DataInfo.Padding = header.Padding;
        DataInfo.FrameLength = header.FrameLength;
        DataInfo.Mono = header.Mono;
        std::uint8_t probe[InfoProbeBytes];
        std::size_t got = file.ReadAt(first, probe, std::min<std::size_t>(sizeof probe, header.FrameLength));
        DataInfo.XingHeader = IsInfoFrame(header, probe, got);
        DataInfo.Valid = true;
        if (hasID3v1) {
            DataInfo.ID3v1Size = ID3v1TagSize;
            DataInfo.Tag = ReadID3v1Tag(tail);
        }
        DataInfo.APESize = hasAPE ? APEFooterSize : 0;
    }

    // The reader's scope has ended before the player opens the file; the player is closed again
    // once the length is read.
    FPlayer->SetFileName(fileName);
    FPlayer->Open();
    DataInfo.Duration = FPlayer->Length();
    FPlayer->Close();
}
