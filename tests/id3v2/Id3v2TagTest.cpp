/*
 * Tests reading ID3v2 tags with TId3v2Source and rendering new tags from them. FromBytes or
 * FromFile reads a tag into a record holding version, footer and seven text fields. Render builds
 * tag bytes from the source's tag with the given values laid over it, and each result is read back
 * by TagLib through Cut and TReadBack. Cases cover versions 2.2 to 2.4, unsynchronisation,
 * extended headers, encrypted frames, damaged headers, noise frames and a source without a tag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <taglib/textidentificationframe.h>

#include "Id3v2Tag.h"
#include "Mp3Error.h"
#include "TaggedSong.h"

namespace {
// Every field set to an empty string, unlike a default TTagValues whose fields are unset; an empty
// field removes its frames.
const TTagValues AllEmpty{"", "", "", "", "", "", ""};
}

TEST(Id3v2Read, RecordsOfEachVersion)
{
    struct TCase {
        const char* Name;
        std::string File;
        int Version;
        bool Footer;
        TTagValues Fields;
    };
    const TTagValues v23{LongChineseTitle, "歌手", "Album", "2019", "评论", "3/12", "Pop"};
    const TTagValues v24{"Ünïcødé Äß", "Ärtist Zweiter", "", "2024-05-06", "", "1", "华语流行"};
    const TTagValues v22{"Old Title", "Old Artist", "Old Album", "1999", "old comment", "5", "Rock"};
    // Each song is read plain, unsynchronised and with an extended header; the record must come
    // out the same every time.
    const TCase cases[] = {
        {"2.3", V23Song(), 3, false, v23},
        {"2.4 footer", V24FooterSong(), 4, true, v24},
        {"2.2", V22Song(), 2, false, v22},
        {"2.3 unsynchronised", Unsynchronised(V23Song()), 3, false, v23},
        {"2.4 footer unsynchronised", Unsynchronised(V24FooterSong()), 4, true, v24},
        {"2.2 unsynchronised", Unsynchronised(V22Song()), 2, false, v22},
        {"2.3 extended header", WithExtendedHeader(V23Song()), 3, false, v23},
        {"2.3 extended header unsynchronised", Unsynchronised(WithExtendedHeader(V23Song())), 3, false, v23},
        {"2.4 footer extended header", WithExtendedHeader(V24FooterSong()), 4, true, v24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2Source source = TId3v2Source::FromBytes(c.File);
        ASSERT_TRUE(source.Present());
        const TId3v2Record& r = *source.Record();
        EXPECT_EQ(r.Version, c.Version);
        EXPECT_EQ(r.Footer, c.Footer);
        EXPECT_EQ(r.Fields.Title, c.Fields.Title);
        EXPECT_EQ(r.Fields.Artist, c.Fields.Artist);
        EXPECT_EQ(r.Fields.Album, c.Fields.Album);
        EXPECT_EQ(r.Fields.Year, c.Fields.Year);
        EXPECT_EQ(r.Fields.Comment, c.Fields.Comment);
        EXPECT_EQ(r.Fields.Track, c.Fields.Track);
        EXPECT_EQ(r.Fields.Genre, c.Fields.Genre);
    }
}

TEST(Id3v2Render, EditedFieldsReplaceTheSourcesAndOtherFramesStay)
{
    struct TCase {
        const char* Name;
        std::string File;
        char Version;
    };
    const TCase cases[] = {
        {"2.3", V23Song(), 3},
        {"2.4 footer", V24FooterSong(), 4},
        {"2.3 unsynchronised", Unsynchronised(V23Song()), 3},
        {"2.4 footer unsynchronised", Unsynchronised(V24FooterSong()), 4},
        {"2.3 extended header", WithExtendedHeader(V23Song()), 3},
        {"2.3 extended header unsynchronised", Unsynchronised(WithExtendedHeader(V23Song())), 3},
        {"2.4 footer extended header", WithExtendedHeader(V24FooterSong()), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rendered tag keeps the source's major version: the header begins "ID3" and that
        // version byte.
        const std::vector<std::uint8_t> tag = TId3v2Source::FromBytes(c.File).Render(TypedFields);
        ASSERT_GT(tag.size(), 10u);
        EXPECT_EQ(Head(tag), std::string("ID3") + c.Version);
        TReadBack back(Cut(tag));
        ASSERT_NE(back.Tag(), nullptr);
        ExpectTypedFields(back);
        ExpectOtherFramesKept(back);
    }
}

TEST(Id3v2Render, EncryptedFramesAreLeftOut)
{
    // TagLib keeps an encrypted frame's bytes but writes them back without the flag: the
    // cut would show the ciphertext as the band's name.
    using namespace std::string_literals;
    const std::string cipher = "\x01\x9C\x3A\xF0\x55\x12\xE7"s; // method 1, then ciphertext
    const std::string v23 = "TPE3\0\0\0\x07\0\x40"s + cipher;    // 2.3: encryption is 0x40 of the second flag byte
    const std::string v24 = "TPE3\0\0\0\x07\0\x04"s + cipher;    // 2.4: 0x04
    const std::pair<std::string, std::string> songs[] = {{"2.3", WithFrameFirst(V23Song(), v23)},
                                                         {"2.4", WithFrameFirst(V24FooterSong(), v24)}};
    for (const auto& [name, song] : songs) {
        SCOPED_TRACE(name);
        const TId3v2Source source = TId3v2Source::FromBytes(song);
        // Once with nothing edited and once with every field typed, so an untouched render drops
        // the encrypted frame as well.
        for (const TTagValues& edits : {TTagValues{}, TypedFields}) {
            TReadBack back(Cut(source.Render(edits)));
            ASSERT_NE(back.Tag(), nullptr);
            EXPECT_TRUE(back.Tag()->frameList("TPE3").isEmpty());
            ExpectOtherFramesKept(back);
        }
    }
}

TEST(Id3v2Render, Version22BecomesVersion23WithItsPicture)
{
    // A 2.2 source renders with a 2.3 header, and its picture and TPE2 survive the change.
    const std::vector<std::uint8_t> tag = TId3v2Source::FromBytes(V22Song()).Render(TypedFields);
    ASSERT_GT(tag.size(), 10u);
    EXPECT_EQ(Head(tag), "ID3\x03");
    TReadBack back(Cut(tag));
    ExpectTypedFields(back);
    EXPECT_EQ(PictureOf(back), PictureBytes());
    EXPECT_EQ(back.Text("TPE2"), "Band");
}

TEST(Id3v2Render, EditedTextIsUnicodeInTheFile)
{
    // Text encoding byte after the 10-byte frame header: 1 = UTF-16 (2.3), 3 = UTF-8 (2.4).
    struct TCase {
        const char* Name;
        std::string File;
        char Encoding;
    };
    // A source without a tag gets a new 2.3 tag, so its encoding byte is 1 like the 2.3 song's.
    const TCase cases[] = {{"2.3", V23Song(), 1}, {"2.4", V24FooterSong(), 3}, {"none", SongBytes(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTagValues edits;
        edits.Album = "plain ASCII";
        const std::vector<std::uint8_t> tag = TId3v2Source::FromBytes(c.File).Render(edits);
        const std::string bytes(tag.begin(), tag.end());
        const std::size_t at = bytes.find("TALB");
        ASSERT_NE(at, std::string::npos);
        // at + 10 skips the four-byte id, the four-byte size and the two flag bytes.
        EXPECT_EQ(bytes[at + 10], c.Encoding);
    }
}

TEST(Id3v2Render, UneditedFieldsKeepTheirFrames)
{
    // Set but unchanged fields count as unedited: the two artist values stay two.
    const TId3v2Source source = TId3v2Source::FromBytes(V24FooterSong());
    // Rendering with the source's own fields counts as no edit.
    TReadBack back(Cut(source.Render(source.Record()->Fields)));
    ASSERT_NE(back.Tag(), nullptr);
    const auto* artist = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(back.Tag()->frameList("TPE1").front());
    EXPECT_EQ(artist->fieldList().size(), 2u);
    EXPECT_EQ(back.Tag()->genre().to8Bit(true), "华语流行");
    ExpectOtherFramesKept(back);
}

TEST(Id3v2Render, EmptyFieldsRemoveTheirFrames)
{
    const TId3v2Source source = TId3v2Source::FromBytes(V23Song());
    TReadBack back(Cut(source.Render(AllEmpty)));
    ASSERT_NE(back.Tag(), nullptr);
    // TDRC and TYER are both checked, since a year frame of either version must go.
    for (const char* id : {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON"})
        EXPECT_TRUE(back.Tag()->frameList(id).isEmpty()) << id;
    EXPECT_EQ(back.Tag()->comment().to8Bit(true), " 00000A2B 00000B3C"); // only the described one is left
    ExpectOtherFramesKept(back);
}

TEST(Id3v2Render, ASourceWithoutTagGetsANewOneOnlyWithFields)
{
    const TId3v2Source none = TId3v2Source::FromBytes(SongBytes());
    EXPECT_FALSE(none.Present());
    // With no field holding text, neither unset nor empty values give a tag; a 2.3 tag appears
    // only once a field has text.
    EXPECT_TRUE(none.Render({}).empty());
    EXPECT_TRUE(none.Render(AllEmpty).empty());
    const std::vector<std::uint8_t> tag = none.Render(TypedFields);
    EXPECT_EQ(Head(tag), "ID3\x03");
    TReadBack back(Cut(tag));
    ExpectTypedFields(back);
}

TEST(Id3v2Render, EveryRenderStartsFromTheSource)
{
    const TId3v2Source source = TId3v2Source::FromBytes(V23Song());
    TTagValues first;
    first.Title = "first";
    // The result is dropped: this render must leave the source unchanged.
    source.Render(first);
    TReadBack back(Cut(source.Render({})));
    EXPECT_EQ(back.Text("TIT2"), LongChineseTitle);
}

TEST(Id3v2Read, DamagedOrMissingTagsGiveNone)
{
    using namespace std::string_literals;
    const std::string good = V23Song();
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    std::string bigSize = good;
    bigSize[6] = 0x7F; // claims more than the file holds
    std::string badSize = good;
    badSize[7] = '\x80'; // not a sync-safe number
    // Version 5 is past the known versions, and a lower-case "id3" does not match the identifier.
    const TCase cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 10)},
        {"cut short", good.substr(0, 500)},
        {"too large", bigSize},
        {"bad size", badSize},
        {"version 5", "ID3\x05\0\0\0\0\0\x10"s + std::string(16, 'x')},
        {"lower case", "id3\x03\0\0\0\0\0\x10"s + std::string(16, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TId3v2Source::FromBytes(c.Bytes).Present()) << c.Name;
}

TEST(Id3v2Read, GarbageFramesDoNotBreakReadingOrRendering)
{
    using namespace std::string_literals;
    // Frame sizes past the tag's end, zero sizes, and noise, in each version; with
    // unsynchronisation and extended headers flagged, so that noise stands where their
    // sizes would be.
    const std::string garbage[] = {
        "TIT2\x7F\x7F\x7F\x7F\0\0abc"s + std::string(40, '\0'), "TIT2\0\0\0\0\0\0TPE1\0\0\0\x05\0\0\x03xy"s,
        std::string(200, '\xFF'), "APIC\0\0\0\x20\0\0\x01"s + std::string(40, '\xFE'), "\0\0\0"s};
    // Each version with no flags, 0x40, 0x80 and both, so noise stands where an extended header's
    // size or unsynchronised bytes would be read.
    for (char version : {'\x02', '\x03', '\x04'}) {
        for (char flags : {'\0', '\x40', '\x80', '\xC0'}) {
            for (const std::string& frames : garbage) {
                std::string tag = "ID3"s + version + '\0' + flags + "\0\0"s;
                // Two seven-bit size bytes suffice for these sizes: the 200-byte noise gives 01
                // 48.
                tag += static_cast<char>(frames.size() >> 7);
                tag += static_cast<char>(frames.size() & 0x7F);
                TId3v2Source source = TId3v2Source::FromBytes(tag + frames);
                // Every such tag still counts as present, and rendering must not throw.
                EXPECT_TRUE(source.Present());
                source.Render(TypedFields);
            }
        }
    }
}

TEST(Id3v2Read, FromAFile)
{
    // The process id in the folder name keeps parallel runs apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("tessary-id3v2-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "song.mp3").string();
    std::ofstream(path, std::ios::binary) << V24FooterSong();
    const TId3v2Source source = TId3v2Source::FromFile(path);
    ASSERT_TRUE(source.Present());
    EXPECT_EQ(source.Record()->Fields.Title, "Ünïcødé Äß");
    EXPECT_EQ(source.Record()->Fields.Track, "1");
    // A file holding only "ID3" is too short for a header and reads as no tag.
    std::ofstream(path, std::ios::binary) << "ID3";
    EXPECT_FALSE(TId3v2Source::FromFile(path).Present());
    std::filesystem::remove_all(dir);
    // With the folder gone, FromFile must throw EMp3Error whose message names the path.
    try {
        TId3v2Source::FromFile(path);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}
