#include "AudioLayout.h"

#include <cstring>

#include "FileReader.h"
#include "FrameWalk.h"
#include "ID3v2Header.h"

namespace {

constexpr int APEFooterSize = 32;

bool BytesRead(TFileReader& file, std::int64_t pos, void* dst, std::size_t n)
{
    return pos >= 0 && file.ReadAt(pos, dst, n) == n;
}

// The end of the leading ID3v2 tags; beyond the end of the file when one claims more than
// the file holds.
std::int64_t LeadingTagsEnd(TFileReader& file)
{
    std::int64_t pos = 0;
    for (;;) {
        std::uint8_t b[TID3v2Header::Size];
        const auto tag = TID3v2Header::Decode(b, file.ReadAt(pos, b, sizeof b));
        if (!tag)
            return pos;
        const std::int64_t tagEnd = pos + tag->TagSize();
        if (tagEnd > file.Size())
            return tagEnd;
        // A tagger that wrote its tag in front of another's may leave padding between them.
        pos = tagEnd + file.CountZeros(tagEnd);
        if (pos >= file.Size())
            return tagEnd;
        std::uint8_t next[3];
        if (!BytesRead(file, pos, next, 3) || std::memcmp(next, "ID3", 3) != 0)
            return tagEnd;
    }
}

} // namespace

TAudioLayout LocateAudio(TFileReader& file)
{
    TAudioLayout layout;
    const std::int64_t size = file.Size();
    layout.AudioEnd = size;
    if (size < 4)
        return layout;
    layout.ID3v2Size = LeadingTagsEnd(file);
    if (layout.ID3v2Size > size)
        return layout;
    layout.Skipped = file.CountZeros(layout.ID3v2Size);
    const std::int64_t expected = layout.AudioStart();
    if (expected + 4 > size)
        return layout;

    // The trailing tags bound the audio, which the first frame is checked against.
    const std::int64_t tagPos = size - ID3v1TagSize;
    layout.HasID3v1 = tagPos >= expected && BytesRead(file, tagPos, layout.ID3v1.data(), layout.ID3v1.size())
        && std::memcmp(layout.ID3v1.data(), "TAG", 3) == 0;
    const std::int64_t apePos = size - (layout.HasID3v1 ? ID3v1TagSize : 0) - APEFooterSize;
    char ape[8];
    layout.HasAPEFooter = apePos >= expected && BytesRead(file, apePos, ape, sizeof ape)
        && std::memcmp(ape, "APETAGEX", 8) == 0;
    layout.AudioEnd = size - (layout.HasID3v1 ? ID3v1TagSize : 0) - (layout.HasAPEFooter ? APEFooterSize : 0);

    if (IsConfirmedFrame(file, expected, layout.AudioEnd, &layout.First)) {
        layout.Found = true;
        return layout;
    }
    if (const auto found = FindFrameChain(file, expected + 1, layout.AudioEnd, &layout.First)) {
        layout.Found = true;
        layout.Skipped = *found - layout.ID3v2Size;
    }
    return layout;
}
