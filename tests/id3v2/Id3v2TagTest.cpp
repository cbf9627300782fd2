#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include "Id3v2Tag.h"
#include "Mp3Error.h"
#include "TaggedSong.h"

namespace {

// 24 characters: more than a 30-byte ID3v1 field holds in GBK.
const std::string LongChineseTitle = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少白日依山尽";
const std::string Lyrics = "床前明月光\n疑是地上霜";

std::string PictureBytes()
{
    std::string bytes = "\xFF\xD8\xFF\xE0";
    unsigned seed = 7;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

TagLib::ByteVector Bytes(const std::string& s)
{
    return TagLib::ByteVector(s.data(), static_cast<unsigned int>(s.size()));
}

void AddText(TagLib::ID3v2::Tag& tag, const char* id, const TagLib::StringList& values,
             TagLib::String::Type encoding)
{
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(values);
    tag.addFrame(frame);
}

// The frames every fixture shares besides the edited fields: they must come through a cut
// unchanged.
void AddOtherFrames(TagLib::ID3v2::Tag& tag, TagLib::String::Type encoding)
{
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/jpeg");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setDescription(U("封面"));
    picture->setTextEncoding(encoding);
    picture->setPicture(Bytes(PictureBytes()));
    tag.addFrame(picture);
    AddText(tag, "TPE2", {U("专辑艺人")}, encoding);
    auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame(encoding);
    lyrics->setLanguage("chi");
    lyrics->setText(U(Lyrics));
    tag.addFrame(lyrics);
    auto* gain = new TagLib::ID3v2::UserTextIdentificationFrame(encoding);
    gain->setDescription("REPLAYGAIN_TRACK_GAIN");
    gain->setText("-6.50 dB");
    tag.addFrame(gain);
    auto* described = new TagLib::ID3v2::CommentsFrame(encoding);
    described->setDescription("iTunNORM");
    described->setText(" 00000A2B 00000B3C");
    tag.addFrame(described);
    tag.addFrame(UnknownFrame("XTST", std::string("private\0bytes\xFF", 14)));
    AddText(tag, "TLEN", {"3000"}, TagLib::String::Latin1);
}

std::string V23Song()
{
    return TagWithTagLib(SongBytes(), TagLib::ID3v2::v3, [](TagLib::ID3v2::Tag& tag) {
        const auto utf16 = TagLib::String::UTF16;
        AddText(tag, "TIT2", {U(LongChineseTitle)}, utf16);
        AddText(tag, "TPE1", {U("歌手")}, utf16);
        AddText(tag, "TALB", {"Album"}, TagLib::String::Latin1);
        AddText(tag, "TDRC", {"2019"}, TagLib::String::Latin1);
        auto* comment = new TagLib::ID3v2::CommentsFrame(utf16);
        comment->setLanguage("chi");
        comment->setText(U("评论"));
        tag.addFrame(comment);
        AddText(tag, "TRCK", {"3/12"}, TagLib::String::Latin1);
        AddText(tag, "TCON", {"13"}, TagLib::String::Latin1);
        AddOtherFrames(tag, utf16);
    });
}

std::string V24FooterSong()
{
    return WithFooter(TagWithTagLib(SongBytes(), TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) {
        const auto utf8 = TagLib::String::UTF8;
        AddText(tag, "TIT2", {U("Ünïcødé Äß")}, utf8);
        TagLib::StringList artists(U("Ärtist"));
        artists.append(U("Zweiter"));
        AddText(tag, "TPE1", artists, utf8); // two values
        AddText(tag, "TDRC", {"2024-05-06"}, utf8);
        AddText(tag, "TCON", {U("华语流行")}, utf8);
        AddOtherFrames(tag, utf8);
        // A short frame last: it lies right before the footer.
        AddText(tag, "TRCK", {"1"}, TagLib::String::Latin1);
    }));
}

// TagLib writes no version 2.2 tags; this one is built byte by byte.
std::string V22Frame(const std::string& id, const std::string& body)
{
    std::string frame = id;
    frame += static_cast<char>((body.size() >> 16) & 0xFF);
    frame += static_cast<char>((body.size() >> 8) & 0xFF);
    frame += static_cast<char>(body.size() & 0xFF);
    return frame + body;
}

std::string V22Song()
{
    using namespace std::string_literals;
    std::string frames = V22Frame("TT2", "\0Old Title"s) + V22Frame("TP1", "\0Old Artist"s)
        + V22Frame("TAL", "\0Old Album"s) + V22Frame("TYE", "\0" "1999"s)
        + V22Frame("COM", "\0eng\0old comment"s) + V22Frame("TRK", "\0" "5"s)
        + V22Frame("TCO", "\0(17)"s) + V22Frame("TP2", "\0Band"s)
        + V22Frame("PIC", "\0JPG\x03\0"s + PictureBytes());
    frames += std::string(64, '\0');
    std::string header = "ID3\x02\0\0"s;
    std::size_t size = frames.size();
    for (int shift = 21; shift >= 0; shift -= 7)
        header += static_cast<char>((size >> shift) & 0x7F);
    return header + frames + SongBytes();
}

std::string PictureOf(TReadBack& back)
{
    const auto& frames = back.Tag()->frameList("APIC");
    if (frames.size() != 1)
        return "(" + std::to_string(frames.size()) + " pictures)";
    auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frames.front());
    return std::string(picture->picture().data(), picture->picture().size());
}

// The edited cut: the rendered tag before the song's audio.
std::string Cut(const std::vector<std::uint8_t>& tag)
{
    return std::string(tag.begin(), tag.end()) + SongBytes();
}

std::string Head(const std::vector<std::uint8_t>& tag)
{
    return std::string(tag.begin(), tag.begin() + std::min<std::size_t>(4, tag.size()));
}

const TId3v2Edits TypedFields{"新标题 Ünïcødé 🎵", "艺人", "专辑", "2026", "说明", "7", "Rock"};

void ExpectTypedFields(TReadBack& back)
{
    EXPECT_EQ(back.Text("TIT2"), *TypedFields.Title);
    EXPECT_EQ(back.Text("TPE1"), *TypedFields.Artist);
    EXPECT_EQ(back.Text("TALB"), *TypedFields.Album);
    EXPECT_EQ(back.Text("TDRC"), *TypedFields.Year);
    EXPECT_EQ(back.Text("TRCK"), *TypedFields.Track);
    EXPECT_EQ(back.Tag()->genre().to8Bit(true), *TypedFields.Genre);
    EXPECT_EQ(back.Tag()->comment().to8Bit(true), *TypedFields.Comment);
}

void ExpectOtherFramesKept(TReadBack& back)
{
    EXPECT_EQ(PictureOf(back), PictureBytes());
    EXPECT_EQ(back.Text("TPE2"), "专辑艺人");
    EXPECT_EQ(back.Text("USLT"), Lyrics);
    const auto* gain = TagLib::ID3v2::UserTextIdentificationFrame::find(back.Tag(), "REPLAYGAIN_TRACK_GAIN");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->fieldList().back(), "-6.50 dB");
    const auto* described = TagLib::ID3v2::CommentsFrame::findByDescription(back.Tag(), "iTunNORM");
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->text(), " 00000A2B 00000B3C");
    ASSERT_EQ(back.Tag()->frameList("XTST").size(), 1u);
    const TagLib::ByteVector unknown = back.Tag()->frameList("XTST").front()->render();
    EXPECT_EQ(std::string(unknown.data() + 10, unknown.size() - 10), std::string("private\0bytes\xFF", 14));
    EXPECT_TRUE(back.Tag()->frameList("TLEN").isEmpty()); // the source's length, not the cut's
}

} // namespace

TEST(Id3v2Read, RecordsOfEachVersion)
{
    struct TCase {
        const char* Name;
        std::string File;
        int Version;
        bool Footer;
        TId3v2Fields Fields;
    };
    const TCase cases[] = {
        {"2.3", V23Song(), 3, false, {LongChineseTitle, "歌手", "Album", "2019", "评论", "3/12", "Pop"}},
        {"2.4 footer", V24FooterSong(), 4, true, {"Ünïcødé Äß", "Ärtist Zweiter", "", "2024-05-06", "", "1", "华语流行"}},
        {"2.2", V22Song(), 2, false, {"Old Title", "Old Artist", "Old Album", "1999", "old comment", "5", "Rock"}},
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::uint8_t> tag = TId3v2Source::FromBytes(c.File).Render(TypedFields);
        ASSERT_GT(tag.size(), 10u);
        EXPECT_EQ(Head(tag), std::string("ID3") + c.Version);
        TReadBack back(Cut(tag));
        ASSERT_NE(back.Tag(), nullptr);
        ExpectTypedFields(back);
        ExpectOtherFramesKept(back);
    }
}

TEST(Id3v2Render, Version22BecomesVersion23WithItsPicture)
{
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
    const TCase cases[] = {{"2.3", V23Song(), 1}, {"2.4", V24FooterSong(), 3}, {"none", SongBytes(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2Edits edits;
        edits.Album = "plain ASCII";
        const std::vector<std::uint8_t> tag = TId3v2Source::FromBytes(c.File).Render(edits);
        const std::string bytes(tag.begin(), tag.end());
        const std::size_t at = bytes.find("TALB");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(bytes[at + 10], c.Encoding);
    }
}

TEST(Id3v2Render, UneditedFieldsKeepTheirFrames)
{
    // Set but unchanged fields count as unedited: the two artist values stay two.
    const TId3v2Source source = TId3v2Source::FromBytes(V24FooterSong());
    TReadBack back(Cut(source.Render(AllFields(source.Record()->Fields))));
    ASSERT_NE(back.Tag(), nullptr);
    const auto* artist = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(back.Tag()->frameList("TPE1").front());
    EXPECT_EQ(artist->fieldList().size(), 2u);
    EXPECT_EQ(back.Tag()->genre().to8Bit(true), "华语流行");
    ExpectOtherFramesKept(back);
}

TEST(Id3v2Render, EmptyFieldsRemoveTheirFrames)
{
    const TId3v2Source source = TId3v2Source::FromBytes(V23Song());
    TReadBack back(Cut(source.Render(AllFields(TId3v2Fields{}))));
    ASSERT_NE(back.Tag(), nullptr);
    for (const char* id : {"TIT2", "TPE1", "TALB", "TDRC", "TYER", "TRCK", "TCON"})
        EXPECT_TRUE(back.Tag()->frameList(id).isEmpty()) << id;
    EXPECT_EQ(back.Tag()->comment().to8Bit(true), " 00000A2B 00000B3C"); // only the described one is left
    ExpectOtherFramesKept(back);
}

TEST(Id3v2Render, ASourceWithoutTagGetsANewOneOnlyWithFields)
{
    const TId3v2Source none = TId3v2Source::FromBytes(SongBytes());
    EXPECT_FALSE(none.Present());
    EXPECT_TRUE(none.Render({}).empty());
    EXPECT_TRUE(none.Render(AllFields(TId3v2Fields{})).empty());
    const std::vector<std::uint8_t> tag = none.Render(TypedFields);
    EXPECT_EQ(Head(tag), "ID3\x03");
    TReadBack back(Cut(tag));
    ExpectTypedFields(back);
}

TEST(Id3v2Render, EveryRenderStartsFromTheSource)
{
    const TId3v2Source source = TId3v2Source::FromBytes(V23Song());
    TId3v2Edits first;
    first.Title = "first";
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
    // Frame sizes past the tag's end, zero sizes, and noise, in each version.
    for (char version : {'\x02', '\x03', '\x04'}) {
        for (const std::string& frames :
             {"TIT2\x7F\x7F\x7F\x7F\0\0abc"s + std::string(40, '\0'), "TIT2\0\0\0\0\0\0TPE1\0\0\0\x05\0\0\x03xy"s,
              std::string(200, '\xFF'), "APIC\0\0\0\x20\0\0\x01"s + std::string(40, '\xFE')}) {
            std::string tag = "ID3"s + version + "\0\0\0\0"s;
            tag += static_cast<char>(frames.size() >> 7);
            tag += static_cast<char>(frames.size() & 0x7F);
            TId3v2Source source = TId3v2Source::FromBytes(tag + frames);
            EXPECT_TRUE(source.Present());
            source.Render(TypedFields);
        }
    }
}

TEST(Id3v2Read, FromAFile)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("tessary-id3v2-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "song.mp3").string();
    std::ofstream(path, std::ios::binary) << V24FooterSong();
    const TId3v2Source source = TId3v2Source::FromFile(path);
    ASSERT_TRUE(source.Present());
    EXPECT_EQ(source.Record()->Fields.Title, "Ünïcødé Äß");
    EXPECT_EQ(source.Record()->Fields.Track, "1");
    std::ofstream(path, std::ios::binary) << "ID3";
    EXPECT_FALSE(TId3v2Source::FromFile(path).Present());
    std::filesystem::remove_all(dir);
    try {
        TId3v2Source::FromFile(path);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EMp3Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}
