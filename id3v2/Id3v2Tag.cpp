#include "Id3v2Tag.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <taglib/commentsframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

#include "ChapterFrames.h"
#include "FieldFrames.h"
#include "FileReader.h"
#include "ID3v2Header.h"
#include "TagLibForm.h"

namespace {

constexpr std::size_t HeaderSize = TID3v2Header::Size;

// The size of the tag that starts bytes, header and footer included; 0 when bytes do not
// start with a well-formed ID3v2 header of version 2.2, 2.3 or 2.4.
std::size_t WholeTagSize(const std::string& bytes)
{
    const auto header =
        TID3v2Header::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return header && header->WellFormed ? static_cast<std::size_t>(header->TagSize()) : 0;
}

// The bytes of the frames of a tag TagLib rendered, up to its padding.
std::size_t FramesLength(const TagLib::ByteVector& tag, int version)
{
    std::size_t pos = HeaderSize;
    while (pos + 10 <= tag.size() && tag[pos] != '\0') {
        std::size_t size = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto b = static_cast<unsigned char>(tag[pos + 4 + i]);
            size = version == 3 ? (size << 8 | b) : (size << 7 | (b & 0x7F));
        }
        pos += 10 + size;
    }
    return std::min(pos, static_cast<std::size_t>(tag.size())) - HeaderSize;
}

// A tag parsed from the kept bytes; the file object must outlive the tag it hands out.
class TParsedTag {
public:
    explicit TParsedTag(const std::string& bytes)
        : FData(bytes.data(), static_cast<unsigned int>(bytes.size()))
        , FStream(FData)
        , FFile(&FStream, TagLib::ID3v2::FrameFactory::instance(), false)
    {
    }
    TagLib::ID3v2::Tag* Tag() { return FFile.ID3v2Tag(false); }

private:
    TagLib::ByteVector FData;
    TagLib::ByteVectorStream FStream;
    TagLib::MPEG::File FFile;
};

std::string Utf8(const TagLib::String& s)
{
    return s.to8Bit(true);
}

TagLib::String FromUtf8(const std::string& s)
{
    return TagLib::String(s, TagLib::String::UTF8);
}

std::string FrameText(const TagLib::ID3v2::Tag& tag, const char* id)
{
    const TagLib::ID3v2::FrameList& frames = tag.frameList(id);
    return frames.isEmpty() ? std::string() : Utf8(frames.front()->toString());
}

// The comment is the one without a description; described ones are other programs'
// notes (players' loudness data and the like).
TagLib::ID3v2::CommentsFrame* PlainComment(const TagLib::ID3v2::Tag& tag)
{
    for (TagLib::ID3v2::Frame* frame : tag.frameList("COMM")) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description().isEmpty())
            return comment;
    }
    return nullptr;
}

TTagValues ReadFields(const TagLib::ID3v2::Tag& tag)
{
    TTagValues fields;
    fields.Title = FrameText(tag, "TIT2");
    fields.Artist = FrameText(tag, "TPE1");
    fields.Album = FrameText(tag, "TALB");
    fields.Year = FrameText(tag, "TDRC");
    const auto* comment = PlainComment(tag);
    fields.Comment = comment ? Utf8(comment->text()) : std::string();
    fields.Track = FrameText(tag, "TRCK");
    fields.Genre = Utf8(tag.genre()); // numbered genres by their names
    return fields;
}

void RemoveFrames(TagLib::ID3v2::Tag& tag, const char* id)
{
    tag.removeFrames(id);
}

void SetText(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text,
             TagLib::String::Type encoding)
{
    RemoveFrames(tag, id);
    if (text.empty())
        return;
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(FromUtf8(text));
    tag.addFrame(frame);
}

void SetComment(TagLib::ID3v2::Tag& tag, const std::string& text, TagLib::String::Type encoding)
{
    TagLib::ByteVector language("XXX");
    while (auto* old = PlainComment(tag)) {
        if (old->language().size() == 3)
            language = old->language();
        tag.removeFrame(old);
    }
    if (text.empty())
        return;
    auto* frame = new TagLib::ID3v2::CommentsFrame(encoding);
    frame->setLanguage(language);
    frame->setText(FromUtf8(text));
    tag.addFrame(frame);
}

// Applies one edit unless it leaves the field as the source has it, so that an untouched
// field keeps its frames exactly (several values, their own text encoding).
template <typename Setter>
void Apply(const std::optional<std::string>& edit, const std::optional<std::string>& current, Setter set)
{
    if (edit && *edit != current.value_or(""))
        set(*edit);
}

} // namespace

TId3v2Source TId3v2Source::FromFile(const std::string& fileName)
{
    TFileReader file(fileName);
    std::string head(HeaderSize, '\0');
    head.resize(file.ReadAt(0, head.data(), head.size()));
    const std::size_t whole = WholeTagSize(head);
    if (whole == 0 || static_cast<std::int64_t>(whole) > file.Size())
        return {};
    std::string bytes(whole, '\0');
    bytes.resize(file.ReadAt(0, bytes.data(), whole));
    return FromBytes(std::move(bytes));
}

TId3v2Source TId3v2Source::FromBytes(std::string bytes)
{
    TId3v2Source source;
    const std::size_t whole = WholeTagSize(bytes);
    if (whole == 0 || whole > bytes.size())
        return source; // no tag, or one cut short: nothing of it is trusted
    const auto header =
        TID3v2Header::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    TId3v2Record record;
    record.Version = header->Version;
    record.Footer = header->HasFooter;
    {
        // A big tag is held at most twice while it is rewritten and parted.
        std::string form = whole == bytes.size() ? TagLibForm(bytes) : TagLibForm(bytes.substr(0, whole));
        std::string().swap(bytes);
        TFieldFrames parted = PartFieldFrames(form);
        if (parted.FieldTag.empty()) {
            source.FBytes = std::move(form);
        } else {
            std::string().swap(form);
            source.FBytes = std::move(parted.FieldTag);
            source.FOtherFrames = std::move(parted.OtherFrames);
        }
    }
    TParsedTag parsed(source.FBytes);
    if (TagLib::ID3v2::Tag* tag = parsed.Tag()) {
        record.Fields = ReadFields(*tag);
        record.Chapters = ReadChapters(*tag);
    }
    source.FRecord = record;
    return source;
}

std::vector<std::uint8_t> TId3v2Source::Render(const TTagValues& edits, const TTagRendering& how) const
{
    std::unique_ptr<TParsedTag> parsed;
    std::unique_ptr<TagLib::ID3v2::Tag> fresh;
    TagLib::ID3v2::Tag* tag = nullptr;
    if (FRecord) {
        parsed = std::make_unique<TParsedTag>(FBytes);
        tag = parsed->Tag();
    }
    if (!tag) {
        fresh = std::make_unique<TagLib::ID3v2::Tag>();
        tag = fresh.get();
    }

    const bool v4 = FRecord && FRecord->Version == 4;
    const auto encoding = v4 ? TagLib::String::UTF8 : TagLib::String::UTF16;
    const TTagValues current = FRecord ? FRecord->Fields : TTagValues{};
    auto text = [&](const char* id) {
        return [&, id](const std::string& value) { SetText(*tag, id, value, encoding); };
    };
    Apply(edits.Title, current.Title, text("TIT2"));
    Apply(edits.Artist, current.Artist, text("TPE1"));
    Apply(edits.Album, current.Album, text("TALB"));
    Apply(edits.Year, current.Year, [&](const std::string& value) {
        // A version 2.3 date may be split over year, day and time frames.
        for (const char* id : {"TYER", "TDAT", "TIME"})
            RemoveFrames(*tag, id);
        SetText(*tag, "TDRC", value, encoding);
    });
    Apply(edits.Comment, current.Comment,
          [&](const std::string& value) { SetComment(*tag, value, encoding); });
    Apply(edits.Track, current.Track, text("TRCK"));
    Apply(edits.Genre, current.Genre, text("TCON"));
    for (const char* id : WholeAudioFrameIds)
        RemoveFrames(*tag, id);
    if (how.AudioChanged)
        RemoveLoudnessFrames(*tag);
    if (how.Chapters)
        ReplaceChapters(*tag, *how.Chapters, encoding);

    // RVA2 frames stay with the bytes (TagLib would not write them into a version 2.3 tag).
    const std::optional<std::string> withoutLoudness =
        how.AudioChanged && FRecord ? WithoutFrames(FOtherFrames, FRecord->Version, "RVA2") : std::nullopt;
    const std::string& otherFrames = withoutLoudness ? *withoutLoudness : FOtherFrames;
    if (tag->frameList().isEmpty() && otherFrames.empty())
        return {};
    const TagLib::ByteVector out = tag->render(v4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3);
    if (otherFrames.empty())
        return std::vector<std::uint8_t>(out.begin(), out.end());
    // The fields' frames as TagLib wrote them, then the others as they came, then TagLib's padding.
    const std::size_t frames = FramesLength(out, v4 ? 4 : 3);
    const std::size_t padding = out.size() - HeaderSize - frames;
    const std::string header = TagHeader(v4 ? 4 : 3, frames + otherFrames.size() + padding);
    std::vector<std::uint8_t> tagBytes;
    tagBytes.reserve(header.size() + frames + otherFrames.size() + padding);
    tagBytes.insert(tagBytes.end(), header.begin(), header.end());
    tagBytes.insert(tagBytes.end(), out.begin() + HeaderSize, out.begin() + HeaderSize + frames);
    tagBytes.insert(tagBytes.end(), otherFrames.begin(), otherFrames.end());
    tagBytes.resize(tagBytes.size() + padding, 0);
    return tagBytes;
}
