/*
 * Reads an ID3v2 tag's chapter frames into TChapter values in the order its tables give, and
 * writes chapters back as chapter frames under a tree of ordered tables. Reading collects the
 * chapter frames first, then TTableOrder walks the top-level table depth-first. Writing reuses
 * each source chapter frame whose id matches, so its other embedded frames survive. One TFreeIds
 * hands out both chapter and table ids, so no two collide. A separate helper drops loudness
 * frames.
 */
#include "ChapterFrames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <taglib/chapterframe.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>

namespace {

using TagLib::ID3v2::ChapterFrame;
using TagLib::ID3v2::TableOfContentsFrame;

// One table lists at most this many entries (its count is one byte).
constexpr std::size_t TableEntries = 255;
// Byte offsets a chapter frame gives when it does not know them.
constexpr unsigned int UnknownOffset = 0xFFFFFFFF;

std::string IdText(const TagLib::ByteVector& id)
{
    std::string text(id.data(), id.size());
    // Ids are stored as raw bytes, and everything from the first NUL on is dropped, so "ch1\0" and
    // "ch1" read as the same id.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

TagLib::ByteVector IdBytes(const std::string& id)
{
    return TagLib::ByteVector(id.data(), static_cast<unsigned int>(id.size()));
}

template <typename TFrame>
std::vector<TFrame*> FramesOf(const TagLib::ID3v2::Tag& tag, const char* id)
{
    std::vector<TFrame*> frames;
    // Frames under the id that are not TFrame objects are skipped. The pointers are copied out, so
    // callers may remove frames while walking the result.
    for (TagLib::ID3v2::Frame* frame : tag.frameList(id))
        if (auto* typed = dynamic_cast<TFrame*>(frame))
            frames.push_back(typed);
    return frames;
}

TChapter ChapterOf(const ChapterFrame& frame)
{
    TChapter chapter;
    chapter.Id = IdText(frame.elementID());
    const TagLib::ID3v2::FrameList& titles = frame.embeddedFrameList("TIT2");
    if (!titles.isEmpty())
        chapter.Title = titles.front()->toString().to8Bit(true);
    chapter.StartMs = frame.startTime();
    // An end before the start is raised to it: start 5000 and end 3000 give EndMs 5000.
    chapter.EndMs = std::max<TMilliseconds>(chapter.StartMs, frame.endTime());
    return chapter;
}

// The chapters in the order a table lists them, tables listed in it opened in place; each
// table and chapter once, however the tables refer to each other.
class TTableOrder {
public:
    // FChapters is only a reference, so the chapter vector must outlive this object.
    TTableOrder(const std::vector<TChapter>& chapters, const std::vector<TableOfContentsFrame*>& tables)
        : FChapters(chapters)
    {
        for (const TableOfContentsFrame* table : tables)
            FTables.emplace(IdText(table->elementID()), table);
    }

    void Open(const TableOfContentsFrame& table)
    {
        // Each table opens at most once, so tables that list each other or themselves end the
        // recursion instead of looping.
        if (!FOpened.insert(&table).second)
            return;
        for (const TagLib::ByteVector& child : table.childElements()) {
            const std::string id = IdText(child);
            const auto chapter = std::find_if(FChapters.begin(), FChapters.end(),
                                              [&](const TChapter& c) { return c.Id == id; });
            // A chapter id wins over a table with the same id, and a chapter listed twice keeps
            // only its first place.
            if (chapter != FChapters.end()) {
                if (FListed.insert(id).second)
                    FOrder.push_back(*chapter);
            } else if (const auto nested = FTables.find(id); nested != FTables.end()) {
                Open(*nested->second);
            }
        }
    }

    // The chapters listed, then the others by start.
    std::vector<TChapter> Order() const
    {
        std::vector<TChapter> rest;
        for (const TChapter& c : FChapters)
            if (!FListed.contains(c.Id))
                rest.push_back(c);
        // The sort is stable, so unlisted chapters with equal starts keep their frame order. When
        // no table was opened, every chapter ends up here.
        std::stable_sort(rest.begin(), rest.end(),
                         [](const TChapter& a, const TChapter& b) { return a.StartMs < b.StartMs; });
        std::vector<TChapter> order = FOrder;
        order.insert(order.end(), rest.begin(), rest.end());
        return order;
    }

private:
    const std::vector<TChapter>& FChapters;
    std::map<std::string, const TableOfContentsFrame*> FTables;
    std::set<const TableOfContentsFrame*> FOpened;
    std::set<std::string> FListed;
    std::vector<TChapter> FOrder;
};

unsigned int FrameTime(TMilliseconds ms)
{
    // Negative times become 0, and large ones stop at 0xFFFFFFFE, one below the value written for
    // unknown offsets.
    return static_cast<unsigned int>(std::clamp<TMilliseconds>(ms, 0, std::numeric_limits<unsigned int>::max() - 1));
}

// Ids not yet taken: the one asked for when it is free and not empty, else stem and a number.
class TFreeIds {
public:
    std::string Take(const std::string& wanted, const std::string& stem)
    {
        std::string id = wanted;
        // For example, when "ch1" is wanted but taken, the stem gives "ch1" again, which is still
        // taken, and then "ch2".
        for (int n = 1; id.empty() || FTaken.contains(id); ++n)
            id = stem + std::to_string(n);
        FTaken.insert(id);
        return id;
    }

private:
    std::set<std::string> FTaken;
};

void AddTables(TagLib::ID3v2::Tag& tag, std::vector<std::string> entries, TFreeIds& ids)
{
    // Too many entries for one table: tables of tables, each level a table per 255.
    while (entries.size() > TableEntries) {
        std::vector<std::string> level;
        // For example, 600 entries make three non-top tables of 255, 255 and 90 ids (toc1 to toc3
        // when free), and those three then go under the top table.
        for (std::size_t i = 0; i < entries.size(); i += TableEntries) {
            TagLib::ByteVectorList children;
            for (std::size_t j = i; j < std::min(entries.size(), i + TableEntries); ++j)
                children.append(IdBytes(entries[j]));
            level.push_back(ids.Take({}, "toc"));
            auto* table = new TableOfContentsFrame(IdBytes(level.back()), children);
            table->setIsTopLevel(false);
            table->setIsOrdered(true);
            tag.addFrame(table);
        }
        entries = std::move(level);
    }
    TagLib::ByteVectorList children;
    for (const std::string& entry : entries)
        children.append(IdBytes(entry));
    // The top table asks for "toc". The lower tables took numbered ids, so it gets "toc" unless a
    // chapter already holds it.
    auto* top = new TableOfContentsFrame(IdBytes(ids.Take("toc", "toc")), children);
    top->setIsTopLevel(true);
    top->setIsOrdered(true);
    tag.addFrame(top);
}

} // namespace

std::vector<TChapter> ReadChapters(const TagLib::ID3v2::Tag& tag)
{
    std::vector<TChapter> chapters;
    std::set<std::string> seen;
    for (const ChapterFrame* frame : FramesOf<ChapterFrame>(tag, "CHAP")) {
        TChapter chapter = ChapterOf(*frame);
        // A repeated chapter id keeps only its first frame.
        if (seen.insert(chapter.Id).second)
            chapters.push_back(std::move(chapter));
    }
    const std::vector<TableOfContentsFrame*> tables = FramesOf<TableOfContentsFrame>(tag, "CTOC");
    const auto top = std::find_if(tables.begin(), tables.end(),
                                  [](const TableOfContentsFrame* t) { return t->isTopLevel(); });
    TTableOrder order(chapters, tables);
    // Only the first top-level table is used. Without an ordered one, nothing is opened and Order
    // falls back to start times.
    if (top != tables.end() && (*top)->isOrdered())
        order.Open(**top);
    return order.Order();
}

void ReplaceChapters(TagLib::ID3v2::Tag& tag, const std::vector<TChapter>& chapters,
                     TagLib::String::Type textEncoding)
{
    // The source's chapter frames leave the tag; those of a chapter kept go back changed.
    std::map<std::string, std::unique_ptr<ChapterFrame>> sources;
    for (ChapterFrame* frame : FramesOf<ChapterFrame>(tag, "CHAP")) {
        // Passing false keeps TagLib from deleting the frame, so the unique_ptr owns it. When
        // try_emplace finds the id already present, owned deletes the later duplicate at the end
        // of the loop body.
        tag.removeFrame(frame, false);
        std::unique_ptr<ChapterFrame> owned(frame);
        sources.try_emplace(IdText(frame->elementID()), std::move(owned)); // a repeated id: the first one's
    }
    // This clears CHAP frames that were not ChapterFrame objects, and every table.
    tag.removeFrames("CHAP");
    tag.removeFrames("CTOC");
    if (chapters.empty())
        return;
    TFreeIds ids;
    std::vector<std::string> listed;
    for (const TChapter& chapter : chapters) {
        std::unique_ptr<ChapterFrame> frame;
        // The null check covers a second chapter with the same id, whose source frame was already
        // moved out; that chapter gets a fresh frame instead.
        if (auto source = sources.find(chapter.Id); source != sources.end() && source->second)
            frame = std::move(source->second);
        else
            frame = std::make_unique<ChapterFrame>(IdBytes("chapter"), 0, 0, 0, 0);
        // Chapter and table ids come from one TFreeIds, so no table reuses a chapter's id.
        listed.push_back(ids.Take(chapter.Id, "ch"));
        frame->setElementID(IdBytes(listed.back()));
        frame->setStartTime(FrameTime(chapter.StartMs));
        frame->setEndTime(FrameTime(std::max(chapter.StartMs, chapter.EndMs)));
        frame->setStartOffset(UnknownOffset);
        frame->setEndOffset(UnknownOffset);
        // Only the title is replaced; the other embedded frames of a reused source frame stay.
        frame->removeEmbeddedFrames("TIT2");
        if (!chapter.Title.empty()) {
            auto* title = new TagLib::ID3v2::TextIdentificationFrame("TIT2", textEncoding);
            title->setText(TagLib::String(chapter.Title, TagLib::String::UTF8));
            frame->addEmbeddedFrame(title);
        }
        // The tag takes ownership here. Source frames that no chapter claimed are deleted along
        // with sources when the function returns.
        tag.addFrame(frame.release());
    }
    AddTables(tag, std::move(listed), ids);
}

void RemoveLoudnessFrames(TagLib::ID3v2::Tag& tag)
{
    // The matching frames are gathered first, so removing them does not disturb the walk.
    for (auto* text : FramesOf<TagLib::ID3v2::UserTextIdentificationFrame>(tag, "TXXX"))
        if (text->description().upper().startsWith("REPLAYGAIN_"))
            tag.removeFrame(text);
    tag.removeFrames("RVA2");
}
