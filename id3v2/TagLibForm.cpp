#include "TagLibForm.h"

#include <cstdint>
#include <optional>
#include <utility>

#include <zlib.h>

#include "ID3v2Header.h"

namespace {

constexpr std::size_t HeaderSize = TID3v2Header::Size;
constexpr std::size_t FrameHeaderSize = 10; // versions 2.3 and 2.4

std::size_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

std::size_t SyncSafe(const std::string& bytes, std::size_t at)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
        n = n << 7 | (static_cast<unsigned char>(bytes[at + i]) & 0x7F);
    return n;
}

void PutSyncSafe(std::string& bytes, std::size_t at, std::size_t n)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((n >> (7 * (3 - i))) & 0x7F);
}

// Every 0xFF 0x00 made 0xFF again.
std::string Resynchronised(const std::string& body)
{
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        out += body[i];
        if (body[i] == '\xFF' && i + 1 < body.size() && body[i + 1] == '\0')
            ++i;
    }
    return out;
}

// The extended header's size: in version 2.3 a big-endian number that leaves out its own
// four bytes, in version 2.4 a sync-safe one that counts them. 0 when it claims more than
// there is.
std::size_t ExtendedHeaderSize(const std::string& body, int version)
{
    if (body.size() < 4)
        return 0;
    const std::size_t size = version == 3 ? 4 + BigEndian(body, 0) : SyncSafe(body, 0);
    return size <= body.size() ? size : 0;
}

// The bits of a frame header's second flag byte that change how its contents are stored.
struct TFormatFlags {
    std::uint8_t Grouping, Compression, Encryption, Unsynchronisation, DataLength;
};
constexpr TFormatFlags Version3Flags{0x20, 0x80, 0x40, 0, 0};
constexpr TFormatFlags Version4Flags{0x40, 0x08, 0x04, 0x02, 0x01};

// A zlib stream inflated to the size its frame announced; nothing when it is damaged, its
// size is not the one announced, or that size is beyond any text or picture worth keeping.
std::optional<std::string> Inflated(const std::string& packed, std::size_t size)
{
    constexpr std::size_t MaxInflated = 64 * 1024 * 1024;
    if (size == 0 || size > MaxInflated)
        return std::nullopt;
    std::string out(size, '\0');
    uLongf got = static_cast<uLongf>(size);
    if (::uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                     reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()))
            != Z_OK
        || got != size)
        return std::nullopt;
    return out;
}

// A frame's contents as they read with no format flags: the group byte and the data
// length dropped, the unsynchronisation undone, the compression inflated. Nothing for a
// frame that cannot be carried faithfully: encrypted, damaged, or short of its own fields.
std::optional<std::string> PlainContents(std::string data, std::uint8_t flags, int version,
                                         bool tagUnsynchronised)
{
    const TFormatFlags& f = version == 3 ? Version3Flags : Version4Flags;
    if (flags & f.Encryption)
        return std::nullopt;
    std::size_t skip = 0;
    std::size_t size = 0; // the contents' size before compression, where told
    if (version == 3) {
        if (flags & f.Compression) {
            if (data.size() < 4)
                return std::nullopt;
            size = BigEndian(data, 0);
            skip += 4;
        }
        skip += (flags & f.Grouping) ? 1 : 0;
    } else {
        skip += (flags & f.Grouping) ? 1 : 0;
        if (flags & f.DataLength) {
            if (data.size() < skip + 4)
                return std::nullopt;
            size = SyncSafe(data, skip);
            skip += 4;
        }
    }
    if (data.size() < skip)
        return std::nullopt;
    data.erase(0, skip);
    if (version == 4 && ((flags & f.Unsynchronisation) || tagUnsynchronised))
        data = Resynchronised(data);
    if (flags & f.Compression)
        return Inflated(data, size);
    return data;
}

// The frames with plain contents (see PlainContents) and plain format flags, those that
// cannot be carried left out; nothing when every frame is plain already (a big tag is not
// copied then), or unless every frame's size leads to the next and the last to the padding
// or the end.
std::optional<std::string> PlainFrames(const std::string& body, int version, bool tagUnsynchronised)
{
    if (!tagUnsynchronised) {
        bool plain = true;
        for (std::size_t pos = 0; plain && pos + FrameHeaderSize <= body.size() && body[pos] != '\0';) {
            const std::size_t size = version == 3 ? BigEndian(body, pos + 4) : SyncSafe(body, pos + 4);
            if (size > body.size() - pos - FrameHeaderSize)
                return std::nullopt;
            plain = body[pos + 9] == 0;
            pos += FrameHeaderSize + size;
        }
        if (plain)
            return std::nullopt;
    }
    std::string kept;
    std::size_t pos = 0;
    while (pos + FrameHeaderSize <= body.size() && body[pos] != '\0') {
        const std::size_t size = version == 3 ? BigEndian(body, pos + 4) : SyncSafe(body, pos + 4);
        if (size > body.size() - pos - FrameHeaderSize)
            return std::nullopt;
        const auto flags = static_cast<std::uint8_t>(body[pos + 9]);
        if (flags == 0 && !tagUnsynchronised) {
            kept.append(body, pos, FrameHeaderSize + size);
        } else if (auto data = PlainContents(body.substr(pos + FrameHeaderSize, size), flags, version,
                                             tagUnsynchronised)) {
            std::string header = body.substr(pos, FrameHeaderSize);
            if (version == 3)
                for (std::size_t i = 0; i < 4; ++i)
                    header[4 + i] = static_cast<char>((data->size() >> (8 * (3 - i))) & 0xFF);
            else
                PutSyncSafe(header, 4, data->size());
            header[9] = 0;
            kept += header + *data;
        }
        pos += FrameHeaderSize + size;
    }
    if (body.find_first_not_of('\0', pos) != std::string::npos)
        return std::nullopt;
    kept.append(body, pos);
    return kept;
}

} // namespace

// Why each step:
// - TagLib takes a footer's size off the frames' room as well as the tag's and would miss
//   a short last frame; the footer only repeats the header.
// - TagLib misreads extended headers: in version 2.3 it reads the frames from four bytes
//   too early and finds none, in version 2.4 it takes the header's size off the frames'
//   room a second time and misses a short last frame. The extended header holds only a
//   CRC, the padding's size and restrictions, all stale in a cut. In version 2.3 the
//   unsynchronisation covers it, so that is undone first.
// - TagLib keeps a frame it cannot decrypt as its bytes but writes them back without the
//   encryption flag: the ciphertext would pose as the frame's text. It takes a group byte
//   for the first byte of the contents, and writes what it could not inflate or resync
//   under flags that no longer hold. Frames go to it plain, or not at all.
std::string TagLibForm(const std::string& tag)
{
    std::string header = tag.substr(0, HeaderSize);
    const int version = static_cast<unsigned char>(header[3]);
    // Room for the header too, so that putting it back in front copies nothing.
    std::string body;
    body.reserve(HeaderSize + SyncSafe(header, 6));
    body.append(tag, HeaderSize, SyncSafe(header, 6));
    const auto clear = [&](std::uint8_t flag) { header[5] = static_cast<char>(header[5] & ~flag); };

    clear(TID3v2Header::FooterFlag);
    if (version <= 3 && (header[5] & TID3v2Header::UnsynchronisationFlag)) {
        body = Resynchronised(body);
        clear(TID3v2Header::UnsynchronisationFlag);
    }
    if (version >= 3 && (header[5] & TID3v2Header::ExtendedHeaderFlag)) {
        if (const std::size_t extended = ExtendedHeaderSize(body, version)) {
            body.erase(0, extended);
            clear(TID3v2Header::ExtendedHeaderFlag);
        }
    }
    if (version >= 3) {
        const bool unsynchronised = version == 4 && (header[5] & TID3v2Header::UnsynchronisationFlag);
        if (auto plain = PlainFrames(body, version, unsynchronised)) {
            body = std::move(*plain);
            clear(TID3v2Header::UnsynchronisationFlag);
        }
    }
    PutSyncSafe(header, 6, body.size());
    body.insert(0, header);
    return body;
}
