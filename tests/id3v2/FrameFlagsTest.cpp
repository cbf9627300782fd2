// Frames stored under format flags (a group byte, a data length, zlib compression,
// unsynchronisation of the frame alone) read as their contents and reach a cut as plain
// frames of the same contents; one that cannot be undone is left out, never written with
// contents that changed meaning. TagLib reading the cut back is the judge.
#include <gtest/gtest.h>

#include <optional>

#include <zlib.h>

#include "Id3v2Tag.h"
#include "TaggedSong.h"

namespace {

using namespace std::string_literals;

std::string BigEndian(std::size_t n)
{
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

std::string SyncSafe(std::size_t n)
{
    return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
            static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
}

std::string AlbumFrame(int version, std::uint8_t flags, const std::string& data)
{
    return "TALB"s + (version == 3 ? BigEndian(data.size()) : SyncSafe(data.size())) + '\0'
        + static_cast<char>(flags) + data;
}

std::string Packed(const std::string& data)
{
    std::string out(compressBound(static_cast<uLong>(data.size())), '\0');
    uLongf size = static_cast<uLongf>(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// A zero byte after every 0xFF, which resynchronisation takes out again.
std::string Unsynchronised(const std::string& data)
{
    std::string out;
    for (char c : data) {
        out += c;
        if (c == '\xFF')
            out += '\0';
    }
    return out;
}

TEST(Id3v2FrameFlags, ContentsReadAndCutAsTheyWereBeforeTheFlags)
{
    const std::string album = "\0Grouped Album"s;                // Latin-1 text
    const std::string marked = "\0Caf\xE9 \xFF\xE0 \xFF\xFF"s;    // 0xFF bytes to unsynchronise
    const std::string group = "\x07"s;                           // a group byte that reads as an encoding
    struct TCase {
        const char* Name;
        int Version;
        std::uint8_t Flags;
        std::string Data;
        std::optional<std::string> Album; // nothing: the frame is left out
    };
    const TCase cases[] = {
        {"2.3 grouped", 3, 0x20, group + album, "Grouped Album"},
        {"2.4 grouped", 4, 0x40, group + album, "Grouped Album"},
        {"2.4 with its data length", 4, 0x01, SyncSafe(album.size()) + album, "Grouped Album"},
        {"2.4 grouped, with its data length", 4, 0x41, group + SyncSafe(album.size()) + album, "Grouped Album"},
        {"2.4 unsynchronised", 4, 0x03, SyncSafe(marked.size()) + Unsynchronised(marked), "Café ÿà ÿÿ"},
        {"2.3 compressed", 3, 0x80, BigEndian(album.size()) + Packed(album), "Grouped Album"},
        {"2.3 compressed, grouped", 3, 0xA0, BigEndian(album.size()) + group + Packed(album), "Grouped Album"},
        {"2.4 compressed", 4, 0x09, SyncSafe(album.size()) + Packed(album), "Grouped Album"},
        {"2.4 all at once", 4, 0x4B, group + SyncSafe(marked.size()) + Unsynchronised(Packed(marked)), "Café ÿà ÿÿ"},
        {"2.3 compressed, damaged", 3, 0x80, BigEndian(album.size()) + "not zlib at all", std::nullopt},
        {"2.3 compressed, another size", 3, 0x80, BigEndian(album.size() + 1) + Packed(album), std::nullopt},
        {"2.4 compressed, no data length", 4, 0x08, Packed(album), std::nullopt},
        {"2.4 shorter than its data length", 4, 0x01, "\0\0"s, std::nullopt},
        {"2.3 shorter than its group byte", 3, 0x20, "", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string plain = c.Version == 3 ? V23Song() : V24FooterSong();
        // Where the frame is left out, the song's own album (if any) is what reads.
        const std::string own = TId3v2Source::FromBytes(plain).Record()->Fields.Text(TTagField::Album);
        const std::string expected = c.Album.value_or(own);

        const TId3v2Source source = TId3v2Source::FromBytes(WithFrameFirst(plain, AlbumFrame(c.Version, c.Flags, c.Data)));
        ASSERT_TRUE(source.Present());
        EXPECT_EQ(source.Record()->Fields.Album, expected);
        TReadBack back(Cut(source.Render({})));
        ASSERT_NE(back.Tag(), nullptr);
        EXPECT_EQ(back.Text("TALB"), expected);
        ExpectOtherFramesKept(back);
    }
}

} // namespace
