// Chapters read from a tag in whatever shape their tables take, and written back as one
// ordered top-level table over exactly the chapters given; the source's loudness values go
// when the audio changes.
#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/relativevolumeframe.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>

#include "ChapterFrames.h"
#include "TaggedSong.h"

namespace {

using TagLib::ID3v2::ChapterFrame;
using TagLib::ID3v2::TableOfContentsFrame;

// Builds the byte vector from the string's size rather than a terminator, so element ids reach
// TagLib as exactly the bytes given.
TagLib::ByteVector B(const std::string& s) { return TagLib::ByteVector(s.data(), static_cast<unsigned int>(s.size())); }

void AddChapter(TagLib::ID3v2::Tag& tag, const std::string& id, const std::string& title, unsigned start, unsigned end)
{
    // In an ID3v2 chapter frame 0xFFFFFFFF in both byte offsets means the offsets are not used;
    // the times alone place the chapter.
    auto* chapter = new ChapterFrame(B(id), start, end, 0xFFFFFFFF, 0xFFFFFFFF);
    // An empty title adds no TIT2 frame, which is how the chapter "c2" comes to be read back with
    // an empty Title.
    if (!title.empty()) {
        auto* text = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF8);
        text->setText(U(title));
        chapter->addEmbeddedFrame(text);
    }
    tag.addFrame(chapter);
}

// Ids listed need not name any frame in the tag, so a table can point at missing chapters or at
// tables, itself included.
void AddTable(TagLib::ID3v2::Tag& tag, const std::string& id, const std::vector<std::string>& children, bool top,
              bool ordered)
{
    TagLib::ByteVectorList list;
    for (const std::string& child : children)
        list.append(B(child));
    auto* table = new TableOfContentsFrame(B(id), list);
    table->setIsTopLevel(top);
    table->setIsOrdered(ordered);
    tag.addFrame(table);
}

std::vector<std::string> Ids(const std::vector<TChapter>& chapters)
{
    // Kept in read order, so comparing against a case's Order checks the order as well as which
    // chapters are there.
    std::vector<std::string> ids;
    for (const TChapter& c : chapters)
        ids.push_back(c.Id);
    return ids;
}

// A tag whose padding ends in bytes that are not zeros: it is not parted, TagLib reads it whole.
std::string WithJunkInPadding(std::string tagged)
{
    std::size_t size = 0;
    // Bytes 6 to 9 of an ID3v2 header hold the tag's size as four 7-bit digits, the 10-byte header
    // not counted: 00 00 02 01 gives 2 × 128 + 1 = 257.
    for (int i = 6; i < 10; ++i)
        size = size * 128 + static_cast<unsigned char>(tagged[i]);
    // The tag's last four bytes, at 10 + size - 4, are overwritten; the tag still reads as a
    // whole.
    tagged.replace(10 + size - 4, 4, "JUNK");
    return tagged;
}

} // namespace

TEST(ChapterFrames, TablesOfEveryShapeReadWithoutHarm)
{
    using TFill = std::function<void(TagLib::ID3v2::Tag&)>;
    // The chapters are added in start order, so wherever no table decides, reading falls back to
    // start times and gives c1, c2, c3.
    const auto chapters = [](TagLib::ID3v2::Tag& tag) {
        AddChapter(tag, "c1", "One", 0, 1000);
        AddChapter(tag, "c2", "", 1000, 2000); // no title
        AddChapter(tag, "c3", "Three", 2000, 3000);
    };
    struct TCase {
        const char* Name;
        TFill Tables;
        std::vector<std::string> Order;
    };
    const TCase cases[] = {
        {"no table: by start", [](auto&) {}, {"c1", "c2", "c3"}},
        {"an ordered top-level table decides", [](auto& t) { AddTable(t, "toc", {"c3", "c1", "c2"}, true, true); },
         {"c3", "c1", "c2"}},
        {"an unordered one does not", [](auto& t) { AddTable(t, "toc", {"c3", "c1", "c2"}, true, false); },
         {"c1", "c2", "c3"}},
        {"a table that is not top-level does not", [](auto& t) { AddTable(t, "toc", {"c3", "c2"}, false, true); },
         {"c1", "c2", "c3"}},
        {"nested tables open where they are listed",
         [](auto& t) {
             // "sub" is listed second in "toc", so its children open in its place: c3, then c2 and
             // c1.
             AddTable(t, "sub", {"c2", "c1"}, false, true);
             AddTable(t, "toc", {"c3", "sub"}, true, true);
         },
         {"c3", "c2", "c1"}},
        {"missing ids, tables listing themselves, chapters left out (after, by start)",
         [](auto& t) {
             // Reading "toc": "sub" opens first, and its "gone", "sub" and "toc" lead to no new
             // chapter; "c3" comes from "sub", "nothing" and the second "c3" add nothing, and c1
             // and c2, never reached, follow in start order.
             AddTable(t, "sub", {"gone", "sub", "toc", "c3"}, false, true);
             AddTable(t, "toc", {"sub", "nothing", "c3"}, true, true);
         },
         {"c3", "c1", "c2"}},
    };
    for (TagLib::ID3v2::Version version : {TagLib::ID3v2::v3, TagLib::ID3v2::v4}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (version == TagLib::ID3v2::v3 ? " 2.3" : " 2.4"));
            const std::string song = TagWithTagLib(SongBytes(), version, [&](TagLib::ID3v2::Tag& tag) {
                chapters(tag);
                c.Tables(tag);
                AddChapter(tag, "c1", "Again", 5, 6); // a repeated id: the first counts
            });
            // Each tag is read as written and again with junk in its padding; both must give the
            // same chapters.
            for (const std::string& bytes : {song, WithJunkInPadding(song)}) {
                const TId3v2Source source = TId3v2Source::FromBytes(bytes);
                ASSERT_TRUE(source.Present());
                const std::vector<TChapter>& read = source.Record()->Chapters;
                EXPECT_EQ(Ids(read), c.Order);
                // Three and not four: the extra "c1" added after the tables is dropped, not read
                // as a fourth chapter.
                ASSERT_EQ(read.size(), 3u);
                const auto second = std::find_if(read.begin(), read.end(), [](const TChapter& x) { return x.Id == "c2"; });
                // The chapter without a title keeps its empty title and its times.
                EXPECT_EQ(*second, (TChapter{"c2", "", 1000, 2000}));
                // Rendered again as read: one ordered top-level table over the same order.
                TTagRendering how;
                how.Chapters = read;
                const TId3v2Source again = TId3v2Source::FromBytes(Cut(source.Render({}, how)));
                EXPECT_EQ(again.Record()->Chapters, read);
            }
        }
    }
}

TEST(ChapterFrames, WrittenChaptersKeepWhatTheSourcesCarryAndManyNeedNestedTables)
{
    // A 300-byte picture embedded in the source's "pic" chapter, checked below to come through
    // under the new title.
    const std::string picture = PictureBytes(300);
    const std::string song = TagWithTagLib(SongBytes(), TagLib::ID3v2::v3, [&](TagLib::ID3v2::Tag& tag) {
        AddChapter(tag, "pic", "Old title", 0, 3000);
        auto* art = new TagLib::ID3v2::AttachedPictureFrame;
        art->setPicture(B(picture));
        dynamic_cast<ChapterFrame*>(tag.frameList("CHAP").front())->addEmbeddedFrame(art);
    });
    std::vector<TChapter> many{{"pic", "新标题", 0, 10}};
    // 600 chapters of 10 ms after "pic", every seventh (i = 7, 14, ...) without an id, so ids must
    // be made up for them; with the one below, 601 in all, past the 255 one table may list.
    for (int i = 1; i < 600; ++i)
        many.push_back({i % 7 == 0 ? "" : "c" + std::to_string(i), "", i * 10, i * 10 + 10});
    many.push_back({"c8", "", 6000, 6001}); // a repeated id gets one of its own
    TTagRendering how;
    how.Chapters = many;
    TReadBack back(Cut(TId3v2Source::FromBytes(song).Render({}, how)));
    // Every table lists at most 255; the top one is ordered and leads to all in order.
    int tops = 0;
    for (TagLib::ID3v2::Frame* frame : back.Tag()->frameList("CTOC")) {
        const auto* table = dynamic_cast<TableOfContentsFrame*>(frame);
        EXPECT_LE(table->entryCount(), 255u);
        EXPECT_TRUE(table->isOrdered());
        // The bool adds 0 or 1, so this counts top-level tables.
        tops += table->isTopLevel();
    }
    EXPECT_EQ(tops, 1);
    // Read by following the tables, so the order matches the list given only if the nesting leads
    // to every chapter in turn.
    const std::vector<TChapter> read = ReadChapters(*back.Tag());
    ASSERT_EQ(read.size(), many.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].StartMs, many[i].StartMs);
        // Every id, made up or given, must be unique, the repeated "c8" included.
        EXPECT_TRUE(ids.insert(read[i].Id).second) << read[i].Id;
        // The last entry is the repeated "c8", which gets an id of its own, and empty ids are made
        // up, so both are left out of the comparison.
        if (!many[i].Id.empty() && i + 1 < read.size())
            EXPECT_EQ(read[i].Id, many[i].Id);
    }
    const auto* kept = ChapterFrame::findByElementID(back.Tag(), "pic");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(read.front().Title, "新标题");
    // Written as unused even though the chapter of the same id in the source is kept for its
    // picture.
    EXPECT_EQ(kept->startOffset(), 0xFFFFFFFFu);
    ASSERT_EQ(kept->embeddedFrameList("APIC").size(), 1u);
    const auto* art = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(kept->embeddedFrameList("APIC").front());
    // The picture comes over byte for byte from the source's chapter with the same id.
    EXPECT_EQ(std::string(art->picture().data(), art->picture().size()), picture);

    // None left: no chapter frame and no table.
    how.Chapters = std::vector<TChapter>{};
    TReadBack none(Cut(TId3v2Source::FromBytes(song).Render({}, how)));
    EXPECT_TRUE(none.Tag()->frameList("CHAP").isEmpty());
    EXPECT_TRUE(none.Tag()->frameList("CTOC").isEmpty());
}

TEST(ChapterFrames, LoudnessValuesGoOnlyWhenTheAudioChanges)
{
    for (TagLib::ID3v2::Version version : {TagLib::ID3v2::v3, TagLib::ID3v2::v4}) {
        const std::string song = TagWithTagLib(SongBytes(), version, [](TagLib::ID3v2::Tag& tag) {
            // Descriptions in mixed case and in four text encodings: the four replay gain names
            // must be found whatever their case or encoding, while the bare "REPLAYGAIN" and the
            // MusicBrainz one must stay.
            const std::pair<const char*, TagLib::String::Type> texts[] = {
                {"REPLAYGAIN_TRACK_GAIN", TagLib::String::Latin1}, {"replaygain_album_gain", TagLib::String::UTF16},
                {"ReplayGain_Track_Peak", TagLib::String::UTF16BE}, {"REPLAYGAIN_ALBUM_PEAK", TagLib::String::UTF8},
                {"MusicBrainz Album Id", TagLib::String::UTF16}, {"REPLAYGAIN", TagLib::String::Latin1}};
            for (const auto& [description, encoding] : texts) {
                auto* text = new TagLib::ID3v2::UserTextIdentificationFrame(encoding);
                text->setDescription(description);
                text->setText("1");
                tag.addFrame(text);
            }
            // An RVA2 frame, a loudness value of its own kind, goes along with the replay gain
            // ones.
            auto* volume = new TagLib::ID3v2::RelativeVolumeFrame;
            volume->setIdentification("track");
            volume->setVolumeAdjustment(-3.5f);
            tag.addFrame(volume);
        });
        for (const std::string& bytes : {song, WithJunkInPadding(song)}) {
            for (bool changed : {false, true}) {
                SCOPED_TRACE(std::to_string(version) + (changed ? " changed" : " unchanged"));
                TTagRendering how;
                how.AudioChanged = changed;
                TReadBack back(Cut(TId3v2Source::FromBytes(bytes).Render({}, how)));
                std::vector<std::string> left;
                for (TagLib::ID3v2::Frame* frame : back.Tag()->frameList("TXXX"))
                    left.push_back(dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame*>(frame)->description().to8Bit());
                // Sorted, so the comparison does not depend on the order the frames were written
                // in.
                std::sort(left.begin(), left.end());
                if (changed)
                    EXPECT_EQ(left, (std::vector<std::string>{"MusicBrainz Album Id", "REPLAYGAIN"}));
                else
                    EXPECT_EQ(left.size(), 6u);
                // TagLib writes no RVA2 frame into a version 2.3 tag: only the 2.4 song has one.
                EXPECT_EQ(back.Tag()->frameList("RVA2").size(), changed || version == TagLib::ID3v2::v3 ? 0u : 1u);
            }
        }
    }
}
