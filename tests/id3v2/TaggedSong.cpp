/*
 * Builds the tagged songs that the ID3v2 tests cut and check. TagLib writes the version 2.3 and
 * 2.4 tags into an in-memory copy of an untagged fixture, and the version 2.2 tag is put together
 * byte by byte. Byte-level rewrites then add a footer, unsynchronisation, an extended header or a
 * leading frame: each splits a tag into header, body and audio, changes one part, and rejoins them
 * with the sync-safe size recomputed. TReadBack parses a result back through TagLib, and the
 * Expect helpers check the layout of a tagged cut and that the typed fields and the other frames
 * came through.
 */
#include "TaggedSong.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ID3v1Io.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace {

// Writes size as four 7-bit groups, most significant first, with each top bit clear: 300 =
// 2*128+44 becomes 0,0,2,44, and bits above 28 are dropped.
void PutSyncSafe(std::string& bytes, std::size_t at, std::size_t size)
{
    for (int i = 3; i >= 0; --i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(size & 0x7F);
        size >>= 7;
    }
}

// The inverse of PutSyncSafe: 0,0,2,44 gives 2*128+44 = 300, and any top bit is ignored.
std::size_t SyncSafe(const std::string& bytes, std::size_t at)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < 4; ++i)
        size = size * 128 + (static_cast<unsigned char>(bytes[at + i]) & 0x7F);
    return size;
}

} // namespace

std::string SongBytes()
{
    std::ifstream in(std::string(TESSARY_FIXTURES) + "/cbr128_stereo_44k_notag.mp3", std::ios::binary);
    // Throws when the fixture cannot be opened, rather than handing back an empty song.
    if (!in)
        throw std::runtime_error("fixture missing");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TagWithTagLib(const std::string& song, TagLib::ID3v2::Version version,
                          const std::function<void(TagLib::ID3v2::Tag&)>& fill)
{
    // The song is wrapped in a memory stream, so saving changes only the stream's bytes, and the
    // result is read back from the stream.
    TagLib::ByteVectorStream stream(TagLib::ByteVector(song.data(), static_cast<unsigned int>(song.size())));
    // The final false skips reading the audio properties.
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    fill(*file.ID3v2Tag(true));
    // Only the ID3v2 tag is written, in the requested version, and StripNone keeps any other tags.
    file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version);
    const TagLib::ByteVector* data = stream.data();
    return std::string(data->data(), data->size());
}

std::string WithFooter(const std::string& tagged)
{
    // The tag ends after its 10-byte header plus the sync-safe size at byte 6, a size that
    // includes padding.
    const std::size_t tagEnd = 10 + SyncSafe(tagged, 6);
    std::size_t pos = 10;
    // Walks the 10-byte frame headers, reading each frame's sync-safe size at offset 4, and stops
    // at the first zero byte, where padding starts, or when a header would no longer fit.
    while (pos + 10 <= tagEnd && tagged[pos] != '\0')
        pos += 10 + SyncSafe(tagged, pos + 4);
    std::string header = tagged.substr(0, 10);
    // Sets the footer flag in the header's flags byte.
    header[5] = static_cast<char>(header[5] | 0x10);
    // The new size covers the frames only, so the padding is dropped.
    PutSyncSafe(header, 6, pos - 10);
    std::string footer = header;
    footer.replace(0, 3, "3DI");
    // The tag now takes size + 20 bytes, header and footer included, and the audio after the old
    // tag end follows unchanged.
    return header + tagged.substr(10, pos - 10) + footer + tagged.substr(tagEnd);
}

TagLib::ID3v2::Frame* UnknownFrame(const std::string& id, const std::string& payload)
{
    // A 4-byte id, a 4-byte size and two zero flag bytes; the size is written sync-safe as version
    // 2.4 expects.
    std::string bytes = id + std::string(6, '\0') + payload;
    PutSyncSafe(bytes, 4, payload.size());
    return new TagLib::ID3v2::UnknownFrame(TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
}

// The members are built in their declaration order, so FData exists before the stream over it, and
// the stream exists before the file that reads from it.
TReadBack::TReadBack(const std::string& file)
    : FData(file.data(), static_cast<unsigned int>(file.size()))
    , FStream(FData)
    , FFile(&FStream, TagLib::ID3v2::FrameFactory::instance(), false)
{
}

std::string TReadBack::Text(const char* id)
{
    TagLib::ID3v2::Tag* tag = Tag();
    // Returns "" when there is no tag at all, as well as when no frame has this id.
    if (!tag || tag->frameList(id).isEmpty())
        return {};
    // The true in to8Bit gives UTF-8, so the text compares directly with UTF-8 literals.
    return tag->frameList(id).front()->toString().to8Bit(true);
}

TagLib::String U(const std::string& utf8)
{
    // Reads the bytes as UTF-8; without this, a plain std::string would be taken as Latin-1.
    return TagLib::String(utf8, TagLib::String::UTF8);
}


// 24 characters: more than a 30-byte ID3v1 field holds in GBK.
extern const std::string LongChineseTitle = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少白日依山尽";
// A newline inside, so the round trip of a lyrics text with more than one line is checked.
extern const std::string Lyrics = "床前明月光\n疑是地上霜";

std::string PictureBytes(std::size_t size)
{
    std::string bytes = "\xFF\xD8\xFF\xE0";
    // A fixed seed makes every call with the same size return the same bytes, so an expected
    // picture can be produced again with a later call.
    unsigned seed = 7;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, so the result is size + 4 bytes long.
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

namespace {

TagLib::ByteVector Bytes(const std::string& s)
{
    return TagLib::ByteVector(s.data(), static_cast<unsigned int>(s.size()));
}

} // namespace

namespace {

void AddText(TagLib::ID3v2::Tag& tag, const char* id, const TagLib::StringList& values,
             TagLib::String::Type encoding)
{
    // One frame can carry several values, as the two artists of the version 2.4 song show.
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(values);
    tag.addFrame(frame);
}

} // namespace

// The frames every fixture shares besides the edited fields: they must come through a cut
// unchanged.
namespace {

void AddOtherFrames(TagLib::ID3v2::Tag& tag, TagLib::String::Type encoding, const std::string& pictureBytes)
{
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/jpeg");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setDescription(U("封面"));
    picture->setTextEncoding(encoding);
    picture->setPicture(Bytes(pictureBytes));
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
    // The length is given explicitly because the payload holds a zero byte, at which a plain C
    // string would stop.
    tag.addFrame(UnknownFrame("XTST", std::string("private\0bytes\xFF", 14)));
    // Present in the source; ExpectOtherFramesKept checks that it is gone from the result.
    AddText(tag, "TLEN", {"3000"}, TagLib::String::Latin1);
}

} // namespace

std::string V23Song(const std::string& picture)
{
    // The picture is a parameter, so the same tag can carry a picture of more than a megabyte.
    return TagWithTagLib(SongBytes(), TagLib::ID3v2::v3, [&picture](TagLib::ID3v2::Tag& tag) {
        const auto utf16 = TagLib::String::UTF16;
        AddText(tag, "TIT2", {U(LongChineseTitle)}, utf16);
        AddText(tag, "TPE1", {U("歌手")}, utf16);
        AddText(tag, "TALB", {"Album"}, TagLib::String::Latin1);
        AddText(tag, "TDRC", {"2019"}, TagLib::String::Latin1);
        auto* comment = new TagLib::ID3v2::CommentsFrame(utf16);
        comment->setLanguage("chi");
        comment->setText(U("评论"));
        tag.addFrame(comment);
        // A track with a total and a genre given as a number, both in Latin-1.
        AddText(tag, "TRCK", {"3/12"}, TagLib::String::Latin1);
        AddText(tag, "TCON", {"13"}, TagLib::String::Latin1);
        AddOtherFrames(tag, utf16, picture);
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
        AddOtherFrames(tag, utf8, PictureBytes());
        // A short frame last: it lies right before the footer.
        AddText(tag, "TRCK", {"1"}, TagLib::String::Latin1);
    }));
}

// TagLib writes no version 2.2 tags; this one is built byte by byte.
namespace {

std::string V22Frame(const std::string& id, const std::string& body)
{
    std::string frame = id;
    // A version 2.2 frame has a 3-character id and a plain 3-byte big-endian size with no flags: a
    // 10-byte body gets 0,0,10.
    frame += static_cast<char>((body.size() >> 16) & 0xFF);
    frame += static_cast<char>((body.size() >> 8) & 0xFF);
    frame += static_cast<char>(body.size() & 0xFF);
    return frame + body;
}

} // namespace

std::string V22Song()
{
    using namespace std::string_literals;
    // Each body opens with its encoding byte; "\0" "1999" is written as two literals because
    // "\01999" would read \01 as a single octal escape.
    std::string frames = V22Frame("TT2", "\0Old Title"s) + V22Frame("TP1", "\0Old Artist"s)
        + V22Frame("TAL", "\0Old Album"s) + V22Frame("TYE", "\0" "1999"s)
        + V22Frame("COM", "\0eng\0old comment"s) + V22Frame("TRK", "\0" "5"s)
        + V22Frame("TCO", "\0(17)"s) + V22Frame("TP2", "\0Band"s)
        + V22Frame("PIC", "\0JPG\x03\0"s + PictureBytes());
    // 64 bytes of padding, counted in the tag size.
    frames += std::string(64, '\0');
    // "ID3", version 2, revision 0 and no flags, followed by the size.
    std::string header = "ID3\x02\0\0"s;
    std::size_t size = frames.size();
    // The same sync-safe form as PutSyncSafe, taken from bit 21 down to bit 0.
    for (int shift = 21; shift >= 0; shift -= 7)
        header += static_cast<char>((size >> shift) & 0x7F);
    return header + frames + SongBytes();
}

namespace {

struct TTagParts {
    std::string Header; // its size and flags still the source's
    std::string Body;   // between header and footer
    bool Footer = false;
    std::string Audio;  // all after the tag
};

TTagParts SplitTag(const std::string& tagged)
{
    TTagParts parts;
    parts.Header = tagged.substr(0, 10);
    // Only a version 2.4 tag can have a footer, and only when that flag bit is set.
    parts.Footer = tagged[3] == 4 && (tagged[5] & 0x10);
    const std::size_t size = SyncSafe(tagged, 6);
    parts.Body = tagged.substr(10, size);
    // The audio starts after the body and also after a 10-byte footer if there is one.
    parts.Audio = tagged.substr(10 + size + (parts.Footer ? 10 : 0));
    return parts;
}

std::string JoinTag(TTagParts parts)
{
    // The size is recomputed from the body, so any change to the body's length shows in both
    // header and footer.
    PutSyncSafe(parts.Header, 6, parts.Body.size());
    std::string footer;
    if (parts.Footer) {
        // The footer is rebuilt from the header, so flags and size always match it.
        footer = parts.Header;
        footer.replace(0, 3, "3DI");
    }
    return parts.Header + parts.Body + footer + parts.Audio;
}

// Every 0xFF followed by a byte that could start a frame sync, or by a zero, gets a zero
// after it.
std::string Unsync(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // At the last byte the next byte counts as zero, so a trailing 0xFF also gets a zero after
        // it.
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (bytes[i] == '\xFF' && (next >= 0xE0 || next == 0))
            out += '\0';
    }
    return out;
}

} // namespace

std::string Unsynchronised(const std::string& tagged)
{
    TTagParts parts = SplitTag(tagged);
    // Sets the unsynchronisation flag in the tag header.
    parts.Header[5] = static_cast<char>(parts.Header[5] | 0x80);
    if (parts.Header[3] != 4) {
        // Before version 2.4 the whole body is escaped, padding included.
        parts.Body = Unsync(parts.Body);
        return JoinTag(parts);
    }
    // Version 2.4 unsynchronises frame by frame, each flagged and sized as written.
    std::string body;
    std::size_t pos = 0;
    while (pos + 10 <= parts.Body.size() && parts.Body[pos] != '\0') {
        const std::size_t size = SyncSafe(parts.Body, pos + 4);
        std::string frame = parts.Body.substr(pos, 10);
        // Only the frame's data is escaped; its 10-byte header stays as it was.
        const std::string data = Unsync(parts.Body.substr(pos + 10, size));
        PutSyncSafe(frame, 4, data.size());
        frame[9] = static_cast<char>(frame[9] | 0x02);
        body += frame + data;
        // Advances by the frame's size in the source body, not by its escaped size.
        pos += 10 + size;
    }
    // Whatever is left after the last frame, such as padding, is kept as is; min keeps substr from
    // going past the end.
    parts.Body = body + parts.Body.substr(std::min(pos, parts.Body.size()));
    return JoinTag(parts);
}

std::string WithExtendedHeader(const std::string& tagged)
{
    using namespace std::string_literals;
    TTagParts parts = SplitTag(tagged);
    // Sets the extended-header flag in the tag header.
    parts.Header[5] = static_cast<char>(parts.Header[5] | 0x40);
    // 2.3: the size of what follows the size field, flags (a CRC), padding size, the CRC.
    // 2.4: the whole size, sync-safe, one flag byte, no flags.
    const std::string extended = parts.Header[3] == 4 ? "\0\0\0\x06\x01\0"s
                                                      : "\0\0\0\x0A\x80\0\0\0\0\0\x12\x34\xFF\xE0"s;
    // Placed before the first frame; JoinTag then grows the tag size to match.
    parts.Body = extended + parts.Body;
    return JoinTag(parts);
}

std::string WithFrameFirst(const std::string& tagged, const std::string& frame)
{
    TTagParts parts = SplitTag(tagged);
    // The caller supplies a whole frame, header included.
    parts.Body = frame + parts.Body;
    return JoinTag(parts);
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
    // The song is untagged, so the rendered tag is the only tag in the result.
    return std::string(tag.begin(), tag.end()) + SongBytes();
}

std::string Head(const std::vector<std::uint8_t>& tag)
{
    // min keeps a tag shorter than four bytes from being read past its end.
    return std::string(tag.begin(), tag.begin() + std::min<std::size_t>(4, tag.size()));
}

// The first value mixes Chinese, accented Latin and a character outside the Basic Multilingual
// Plane.
extern const TTagValues TypedFields{"新标题 Ünïcødé 🎵", "艺人", "专辑", "2026", "说明", "7", "Rock"};

std::vector<TTaggedSong> TaggedSongs()
{
    // 1.2 million bytes, so the tag passes a megabyte; the same bytes are stored as the expected
    // picture.
    const std::string bigPicture = PictureBytes(1200 * 1000);
    // The version 2.2 song sets OtherFrames to false, since it carries only a picture and the band
    // besides the edited fields.
    return {
        {"2.3", V23Song(), true},
        {"2.4 footer", V24FooterSong(), true},
        {"2.2", V22Song(), false},
        {"2.3 big picture", V23Song(bigPicture), true, bigPicture},
        {"2.3 extended header unsynchronised", Unsynchronised(WithExtendedHeader(V23Song())), true},
        {"2.4 footer extended header unsynchronised", Unsynchronised(WithExtendedHeader(V24FooterSong())), true},
    };
}

void ExpectTypedFields(TReadBack& back)
{
    EXPECT_EQ(back.Text("TIT2"), *TypedFields.Title);
    EXPECT_EQ(back.Text("TPE1"), *TypedFields.Artist);
    EXPECT_EQ(back.Text("TALB"), *TypedFields.Album);
    EXPECT_EQ(back.Text("TDRC"), *TypedFields.Year);
    EXPECT_EQ(back.Text("TRCK"), *TypedFields.Track);
    // Genre and comment are read through TagLib's tag-level accessors rather than by frame text.
    EXPECT_EQ(back.Tag()->genre().to8Bit(true), *TypedFields.Genre);
    EXPECT_EQ(back.Tag()->comment().to8Bit(true), *TypedFields.Comment);
}

// No chapters, and the audio counts as changed, so values that describe the source's audio are
// left out.
extern const TTagRendering PartOfTheSong{.Chapters = std::vector<TChapter>{}, .AudioChanged = true};

void ExpectOtherFramesKept(TReadBack& back, const std::string& picture, bool audioChanged)
{
    EXPECT_EQ(PictureOf(back), picture);
    EXPECT_EQ(back.Text("TPE2"), "专辑艺人");
    EXPECT_EQ(back.Text("USLT"), Lyrics);
    const auto* gain = TagLib::ID3v2::UserTextIdentificationFrame::find(back.Tag(), "REPLAYGAIN_TRACK_GAIN");
    if (audioChanged) {
        // A changed audio no longer matches the source's replay gain, so that frame has to be
        // gone.
        EXPECT_EQ(gain, nullptr);
    } else {
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->fieldList().back(), "-6.50 dB");
    }
    const auto* described = TagLib::ID3v2::CommentsFrame::findByDescription(back.Tag(), "iTunNORM");
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->text(), " 00000A2B 00000B3C");
    ASSERT_EQ(back.Tag()->frameList("XTST").size(), 1u);
    const TagLib::ByteVector unknown = back.Tag()->frameList("XTST").front()->render();
    // render includes the 10-byte frame header, so only the payload after it is compared.
    EXPECT_EQ(std::string(unknown.data() + 10, unknown.size() - 10), std::string("private\0bytes\xFF", 14));
    EXPECT_TRUE(back.Tag()->frameList("TLEN").isEmpty()); // the source's length, not the cut's
}

// The tagged cut is the ID3v2 tag, the very bytes of the same cut without tags, the ID3v1
// tag; TagLib reads the tag back with the fields as typed and every other frame kept.
void ExpectTaggedCut(const TTaggedSong& song, const std::string& tagged, const std::string& bare,
                     const std::vector<std::uint8_t>& id3v2, const TID3v1Tag& id3v1, bool audioChanged)
{
    const TID3v1Bytes tail = ID3v1TagBytes(id3v1);
    // Checking the total size first, and stopping if it is wrong, keeps the slices below aligned
    // with the three parts.
    ASSERT_EQ(tagged.size(), id3v2.size() + bare.size() + tail.size());
    EXPECT_EQ(tagged.substr(0, id3v2.size()), std::string(id3v2.begin(), id3v2.end()));
    EXPECT_EQ(tagged.substr(id3v2.size(), bare.size()), bare);
    EXPECT_EQ(tagged.substr(tagged.size() - tail.size()), std::string(tail.begin(), tail.end()));

    TReadBack back(tagged);
    ASSERT_NE(back.Tag(), nullptr);
    ExpectTypedFields(back);
    // The picture is checked for every song, including the version 2.2 one that has no other
    // frames.
    EXPECT_EQ(PictureOf(back), song.Picture);
    if (song.OtherFrames)
        ExpectOtherFramesKept(back, song.Picture, audioChanged);
}
