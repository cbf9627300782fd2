#include "FieldFrames.h"

#include <cstring>

#include "ID3v2Header.h"

namespace {

constexpr std::size_t HeaderSize = TID3v2Header::Size;
constexpr std::size_t FrameHeaderSize = 10;

// The frames TagLib reads the seven fields from and writes them to (the date may be split
// over year, day and time in version 2.3).
const char* const FieldIds[] = {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TDAT", "TIME", "COMM", "TRCK", "TCON"};

bool IsOneOf(const char* id, const char* const* ids, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (std::memcmp(id, ids[i], 4) == 0)
            return true;
    return false;
}

// An identifier TagLib takes as it is: four capital letters or digits.
bool PlainId(const char* id)
{
    for (int i = 0; i < 4; ++i)
        if (!((id[i] >= 'A' && id[i] <= 'Z') || (id[i] >= '0' && id[i] <= '9')))
            return false;
    return true;
}

std::size_t FrameSize(const std::string& tag, std::size_t at, int version)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto b = static_cast<unsigned char>(tag[at + 4 + i]);
        n = version == 3 ? (n << 8 | b) : (n << 7 | (b & 0x7F));
    }
    return n;
}

void PutSyncSafe(std::string& bytes, std::size_t at, std::size_t n)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((n >> (7 * (3 - i))) & 0x7F);
}

} // namespace

TFieldFrames PartFieldFrames(const std::string& tag)
{
    const auto header = TID3v2Header::Decode(reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size());
    if (!header || !header->WellFormed || (header->Version != 3 && header->Version != 4) || tag[5] != 0)
        return {};
    const auto end = static_cast<std::size_t>(header->TagSize());
    if (end > tag.size())
        return {};
    // First only check the chain, so a tag that will not be parted is not copied.
    std::size_t pos = HeaderSize;
    while (pos + FrameHeaderSize <= end && tag[pos] != '\0') {
        const std::size_t size = FrameSize(tag, pos, header->Version);
        if (size > end - pos - FrameHeaderSize)
            return {};
        pos += FrameHeaderSize + size;
    }
    if (tag.find_first_not_of('\0', pos) < end)
        return {};

    TFieldFrames parted;
    std::string fields;
    for (pos = HeaderSize; pos + FrameHeaderSize <= end && tag[pos] != '\0';) {
        const std::size_t whole = FrameHeaderSize + FrameSize(tag, pos, header->Version);
        const char* id = tag.data() + pos;
        // What TagLib may treat otherwise (an odd name, no contents) stays with TagLib.
        const bool ownBytes = PlainId(id) && whole > FrameHeaderSize && !IsOneOf(id, FieldIds, std::size(FieldIds));
        if (!IsOneOf(id, WholeAudioFrameIds.data(), WholeAudioFrameIds.size()))
            (ownBytes ? parted.OtherFrames : fields).append(tag, pos, whole);
        pos += whole;
    }
    parted.FieldTag = TagHeader(header->Version, fields.size()) + fields;
    return parted;
}

std::string TagHeader(int version, std::size_t bodySize)
{
    std::string header("ID3\0\0\0\0\0\0\0", HeaderSize);
    header[3] = static_cast<char>(version);
    PutSyncSafe(header, 6, bodySize);
    return header;
}
