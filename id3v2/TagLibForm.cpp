#include "TagLibForm.h"

#include <cstdint>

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

// The frames without the encrypted ones, or all as they are unless every frame's size
// leads to the next and the last to the padding or the end.
std::string WithoutEncryptedFrames(const std::string& body, int version)
{
    const char encrypted = version == 3 ? 0x40 : 0x04; // in the second flag byte
    std::string kept;
    std::size_t pos = 0;
    while (pos + FrameHeaderSize <= body.size() && body[pos] != '\0') {
        const std::size_t size = version == 3 ? BigEndian(body, pos + 4) : SyncSafe(body, pos + 4);
        if (size > body.size() - pos - FrameHeaderSize)
            return body;
        if (!(body[pos + 9] & encrypted))
            kept.append(body, pos, FrameHeaderSize + size);
        pos += FrameHeaderSize + size;
    }
    if (body.find_first_not_of('\0', pos) != std::string::npos)
        return body;
    return kept + body.substr(pos);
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
//   encryption flag: the ciphertext would pose as the frame's text.
std::string TagLibForm(const std::string& tag)
{
    std::string header = tag.substr(0, HeaderSize);
    const int version = static_cast<unsigned char>(header[3]);
    std::string body = tag.substr(HeaderSize, SyncSafe(header, 6));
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
    if (version >= 3)
        body = WithoutEncryptedFrames(body, version);
    PutSyncSafe(header, 6, body.size());
    return header + body;
}
