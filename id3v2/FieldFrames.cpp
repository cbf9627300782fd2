#include "FieldFrames.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ID3v2Header.h"

namespace {

constexpr std::size_t HeaderSize = TID3v2Header::Size;
constexpr std::size_t FrameHeaderSize = 10;

// The frames TagLib reads the seven fields from and writes them to (the date may be split
// over year, day and time in version 2.3).
const char* const FieldIds[] = {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TDAT", "TIME", "COMM", "TRCK", "TCON"};

// Frames a save rewrites to what it keeps, which TagLib reads too: the chapters and their tables.
const char* const RewrittenIds[] = {"CHAP", "CTOC"};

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

// A user text frame whose description starts with "REPLAYGAIN_" in any letter case: one of
// the source's loudness values.
bool LoudnessText(const char* id, const char* body, std::size_t size)
{
    static constexpr char prefix[] = "replaygain_";
    if (std::memcmp(id, "TXXX", 4) != 0 || size < 1)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(body[i])); };
    const unsigned encoding = byte(0);
    std::size_t pos = 1;
    std::size_t step = 1;
    bool bigEndian = true;
    if (encoding == 1 || encoding == 2) { // UTF-16: with a byte order mark, or big-endian
        step = 2;
        if (encoding == 1) {
            if (size < 3)
                return false;
            bigEndian = byte(1) == 0xFE;
            pos = 3;
        }
    } else if (encoding != 0 && encoding != 3) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < sizeof prefix; ++i, pos += step) {
        if (pos + step > size)
            return false;
        const unsigned c = step == 1 ? byte(pos) : bigEndian ? byte(pos) << 8 | byte(pos + 1) : byte(pos + 1) << 8 | byte(pos);
        if (c >= 128 || std::tolower(static_cast<int>(c)) != prefix[i])
            return false;
    }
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
        const bool ownBytes = PlainId(id) && whole > FrameHeaderSize && !IsOneOf(id, FieldIds, std::size(FieldIds))
            && !IsOneOf(id, RewrittenIds, std::size(RewrittenIds))
            && !LoudnessText(id, id + FrameHeaderSize, whole - FrameHeaderSize);
        if (!IsOneOf(id, WholeAudioFrameIds.data(), WholeAudioFrameIds.size()))
            (ownBytes ? parted.OtherFrames : fields).append(tag, pos, whole);
        pos += whole;
    }
    parted.FieldTag = TagHeader(header->Version, fields.size()) + fields;
    return parted;
}

std::optional<std::string> WithoutFrames(const std::string& frames, int version, const char* id)
{
    std::optional<std::string> kept;
    for (std::size_t pos = 0; pos + FrameHeaderSize <= frames.size();) {
        const std::size_t whole = std::min(frames.size() - pos, FrameHeaderSize + FrameSize(frames, pos, version));
        const bool dropped = std::memcmp(frames.data() + pos, id, 4) == 0;
        if (dropped && !kept)
            kept = frames.substr(0, pos);
        else if (!dropped && kept)
            kept->append(frames, pos, whole);
        pos += whole;
    }
    return kept;
}

std::string TagHeader(int version, std::size_t bodySize)
{
    std::string header("ID3\0\0\0\0\0\0\0", HeaderSize);
    header[3] = static_cast<char>(version);
    PutSyncSafe(header, 6, bodySize);
    return header;
}
