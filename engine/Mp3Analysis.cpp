#include "Mp3Analysis.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "FileReader.h"
#include "FrameCensus.h"
#include "FrameHeader.h"
#include "FrameWalk.h"
#include "ID3v1Io.h"
#include "ID3v2Header.h"

namespace {

constexpr int APEFooterSize = 32;

bool BytesRead(TFileReader& file, std::int64_t pos, void* dst, std::size_t n)
{
    return pos >= 0 && file.ReadAt(pos, dst, n) == n;
}

// The one place the playing length is decided: the time of every audio frame the cut
// would copy, header frames counting nothing. Needs no decoder, so a stream that changes
// its format midway still gets its whole length.
TMilliseconds PlayingLength(TFileReader& file, const TMp3Analysis& analysis)
{
    return CountFrames(file, analysis.AudioStart(), analysis.AudioEnd()).WholeMs();
}

} // namespace

TMp3Analysis AnalyseMp3File(const std::string& fileName)
{
    TMp3Analysis info;
    info.FileName = fileName;

    TFileReader file(fileName);
    const std::int64_t size = file.Size();
    info.FileSize = size;

    std::uint8_t b[TID3v2Header::Size];
    std::int64_t first = 0;
    const std::size_t got = file.ReadAt(0, b, sizeof b);
    if (got < 4)
        return info;
    if (auto id3v2 = TID3v2Header::Decode(b, got)) {
        info.ID3v2Size = static_cast<std::int32_t>(id3v2->TagSize());
        if (info.ID3v2Size > size)
            return info; // the tag claims more than the file holds
        std::int64_t zeros = file.CountZeros(info.ID3v2Size);
        info.ZeroPadding = static_cast<std::int32_t>(std::min<std::int64_t>(zeros, INT32_MAX));
        first = info.ID3v2Size + zeros;
        if (zeros > INT32_MAX || !BytesRead(file, first, b, 4))
            return info;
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
        return info;

    info.MpegVersion = header.MpegVersion;
    info.Layer = header.Layer;
    info.Bitrate = header.Bitrate;
    info.SampleRate = header.SampleRate;
    info.Padding = header.Padding;
    info.FrameLength = header.FrameLength;
    info.Mono = header.Mono;
    std::uint8_t probe[InfoProbeBytes];
    std::size_t probed = file.ReadAt(first, probe, std::min<std::size_t>(sizeof probe, header.FrameLength));
    info.XingHeader = IsInfoFrame(header, probe, probed);
    info.Valid = true;
    if (hasID3v1) {
        info.ID3v1Size = ID3v1TagSize;
        info.Tag = ReadID3v1Tag(tail);
    }
    info.APESize = hasAPE ? APEFooterSize : 0;
    info.DurationMs = PlayingLength(file, info);
    return info;
}
