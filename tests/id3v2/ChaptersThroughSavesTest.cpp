// A song with chapters Intro 0-1 s, Middle 1-2 s and Outro 2-3 s, cut, joined and split by
// the command line: each written chapter, read back with TagLib, lies within a millisecond
// of where its samples play in the new file; the decoder (libmpg123) says where the new
// file's audio ends. A chapters-only rewrite changes no audio byte.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <QJsonArray>
#include <QJsonObject>

#include <taglib/chapterframe.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>

#include "GaplessDecode.h"
#include "Mp3Analysis.h"
#include "ScratchDir.h"
#include "TaggedSong.h"
#include "ToolRun.h"

namespace {

using TagLib::ID3v2::ChapterFrame;
using TagLib::ID3v2::TableOfContentsFrame;

QString Q(const std::string& s) { return QString::fromStdString(s); }
TagLib::ByteVector B(const std::string& s) { return TagLib::ByteVector(s.data(), static_cast<unsigned int>(s.size())); }

// The 3 s song at 44.1 kHz (an encoder delay of 576) with three chapters, an ordered table
// and a replay gain.
std::string ChapteredSong()
{
    return TagWithTagLib(SongBytes(), TagLib::ID3v2::v3, [](TagLib::ID3v2::Tag& tag) {
        TagLib::ByteVectorList ids;
        for (const auto& [id, title, start] : {std::tuple{"intro", "Intro", 0u}, {"middle", "Middle", 1000u},
                                               {"outro", "Outro", 2000u}}) {
            auto* chapter = new ChapterFrame(B(id), start, start + 1000, 0, 0);
            auto* text = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF16);
            text->setText(title);
            chapter->addEmbeddedFrame(text);
            tag.addFrame(chapter);
            ids.append(B(id));
        }
        auto* table = new TableOfContentsFrame("toc", ids);
        table->setIsTopLevel(true);
        table->setIsOrdered(true);
        tag.addFrame(table);
        auto* gain = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
        gain->setDescription("REPLAYGAIN_TRACK_GAIN");
        gain->setText("-6.50 dB");
        tag.addFrame(gain);
    });
}

struct TWritten {
    std::string Title;
    double StartMs = 0, EndMs = 0;
};

// The chapters as the top-level table lists them, read with TagLib; byte offsets unknown.
std::vector<TWritten> WrittenChapters(const std::string& file)
{
    TReadBack back(ReadBytes(file));
    std::vector<TWritten> written;
    if (!back.Tag())
        return written;
    const auto* top = TableOfContentsFrame::findTopLevel(back.Tag());
    if (!top) {
        EXPECT_TRUE(back.Tag()->frameList("CHAP").isEmpty()) << file;
        return written;
    }
    EXPECT_TRUE(top->isOrdered());
    EXPECT_EQ(back.Tag()->frameList("CTOC").size(), 1u);
    EXPECT_EQ(back.Tag()->frameList("CHAP").size(), top->entryCount());
    for (const TagLib::ByteVector& id : top->childElements()) {
        const ChapterFrame* chapter = ChapterFrame::findByElementID(back.Tag(), id);
        if (!chapter) {
            ADD_FAILURE() << "no chapter " << id.data();
            continue;
        }
        EXPECT_EQ(chapter->startOffset(), 0xFFFFFFFFu);
        EXPECT_EQ(chapter->endOffset(), 0xFFFFFFFFu);
        const auto& titles = chapter->embeddedFrameList("TIT2");
        written.push_back({titles.isEmpty() ? "" : titles.front()->toString().to8Bit(true),
                           static_cast<double>(chapter->startTime()), static_cast<double>(chapter->endTime())});
    }
    return written;
}

// Where the new file's audio ends as libmpg123 plays it, in ms.
double DecodedEndMs(const std::string& file)
{
    const TGaplessDecode decoded = DecodeGapless(file);
    EXPECT_TRUE(decoded.Opened);
    return static_cast<double>(decoded.Frames()) * 1000.0 / 44100.0;
}

constexpr double End = -1; // in an expectation: where the new file's audio ends

} // namespace

TEST(ChaptersThroughSaves, EachChapterLiesWhereItsSamplesPlay)
{
    // Samples at 44.1 kHz; a frame is 1152 of them; the encoder's delay and the decoder's
    // make the first 1105 raw samples of a plain cut from the start (which has no header
    // frame) play before the source's first.
    // A plain cut from 1500 ms takes frames from the 58th on (the first to start at or after
    // it): the source's sample t × 44.1 plays at t × 44.1 + 1105 - 58 × 1152.
    const auto plainAt = [&](double ms) { return ms - (58 * 1152 - 1105) / 44.1; };
    struct TCase {
        const char* Name;
        QStringList Args; // after the source, before -o
        std::vector<TWritten> Expected;
    };
    const TCase cases[] = {
        {"a cut across two chapters", {"cut", "--start", "1500", "--end", "2500"},
         {{"Middle", 0, 500}, {"Outro", 500, End}}},
        {"a cut inside one", {"cut", "--start", "1200", "--end", "1800"}, {{"Middle", 0, End}}},
        {"a cut to the end", {"cut", "--start", "2500"}, {{"Outro", 0, End}}},
        {"less than a frame of a chapter goes", {"cut", "--start", "990", "--end", "1500"}, {{"Middle", 10, End}}},
        {"a plain cut keeps whole frames", {"cut", "--plain", "--start", "1500", "--end", "2500"},
         {{"Middle", 0, plainAt(2000)}, {"Outro", plainAt(2000), End}}},
        // The removed second is rounded to 38 frames: 324 samples more are kept, half on each
        // side of the seam, so the Outro starts 324 samples after 1 s; the Middle's 324 go.
        {"a join without the middle", {"join", "--remove", "1000-2000"},
         {{"Intro", 0, 1000}, {"Outro", 1000 + 324 / 44.1, End}}},
        // The same rounding: the seam falls 162 samples after 1 s, in the middle of the Middle.
        {"a join that cuts a chapter in two", {"join", "--keep", "500-1500,2500-"},
         {{"Intro", 0, 500}, {"Middle", 500, 1000 + 162 / 44.1}, {"Outro", 1000 + 162 / 44.1, End}}},
        {"no chapters asked for", {"cut", "--start", "1500", "--no-chapters"}, {}},
    };
    TScratchFolder dir;
    const std::string source = dir.Path("chaptered.mp3");
    std::ofstream(source, std::ios::binary) << ChapteredSong();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string out = dir.Path("out.mp3");
        QStringList args = c.Args;
        args.insert(1, Q(source));
        const TToolRun run = RunTool(args + QStringList{"-o", Q(out), "--overwrite"});
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const double end = DecodedEndMs(out);
        const std::vector<TWritten> written = WrittenChapters(out);
        ASSERT_EQ(written.size(), c.Expected.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(written[i].Title);
            EXPECT_EQ(written[i].Title, c.Expected[i].Title);
            EXPECT_NEAR(written[i].StartMs, c.Expected[i].StartMs, 1.0);
            EXPECT_NEAR(written[i].EndMs, c.Expected[i].EndMs == End ? end : c.Expected[i].EndMs, 1.0);
        }
        // A part of the song: its replay gain no longer holds.
        TReadBack back(ReadBytes(out));
        EXPECT_EQ(TagLib::ID3v2::UserTextIdentificationFrame::find(back.Tag(), "REPLAYGAIN_TRACK_GAIN"), nullptr);
    }
}

TEST(ChaptersThroughSaves, EachPieceOfASplitKeepsItsOwnChapter)
{
    TScratchFolder dir;
    const std::string source = dir.Path("chaptered.mp3");
    std::ofstream(source, std::ios::binary) << ChapteredSong();
    std::filesystem::create_directory(dir.Path("pieces"));
    const TToolRun run = RunTool({"split", Q(source), "--at", "1000,1500", "--output-dir", Q(dir.Path("pieces"))});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<std::vector<TWritten>> expected = {
        {{"Intro", 0, End}}, {{"Middle", 0, End}}, {{"Middle", 0, 500}, {"Outro", 500, End}}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const std::string piece = dir.Path("pieces/chaptered_0" + std::to_string(n + 1) + ".mp3");
        SCOPED_TRACE(piece);
        const std::vector<TWritten> written = WrittenChapters(piece);
        ASSERT_EQ(written.size(), expected[n].size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i].Title, expected[n][i].Title);
            EXPECT_NEAR(written[i].StartMs, expected[n][i].StartMs, 1.0);
            EXPECT_NEAR(written[i].EndMs, expected[n][i].EndMs == End ? DecodedEndMs(piece) : expected[n][i].EndMs, 1.0);
        }
    }
}

TEST(ChaptersThroughSaves, ChaptersOnlyRewriteKeepsEveryAudioByte)
{
    TScratchFolder dir;
    const std::string source = dir.Path("chaptered.mp3");
    std::ofstream(source, std::ios::binary) << ChapteredSong();
    const std::string cue = dir.Path("sheet.cue");
    std::ofstream(cue) << "FILE \"chaptered.mp3\" MP3\n  TRACK 01 AUDIO\n    TITLE \"Eins\"\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    TITLE \"Zwei\"\n    INDEX 01 00:01:30\n";
    const std::string list = dir.Path("list.json");
    std::ofstream(list) << R"({"chapters": [{"title": "B", "startMs": 1500}, {"id": "a", "title": "A", "startMs": 0, "endMs": 1400}]})";
    struct TCase {
        const char* Name;
        QStringList Way;
        std::vector<TWritten> Expected;
    };
    const TCase cases[] = {
        {"times and titles", {"--at", "0,0:01,2000", "--titles", "Eins|Zwei"},
         {{"Eins", 0, 1000}, {"Zwei", 1000, 2000}, {"", 2000, 3000}}},
        {"a cue sheet", {"--cue", Q(cue)}, {{"Eins", 0, 1400}, {"Zwei", 1400, 3000}}}, // 1:30 = 1.4 s
        {"a list", {"--from-json", Q(list)}, {{"A", 0, 1400}, {"B", 1500, 3000}}},
    };
    const TMp3Analysis before = AnalyseMp3File(source);
    const std::string audio = ReadBytes(source).substr(static_cast<std::size_t>(before.AudioStart()));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string out = dir.Path("new.mp3");
        const TToolRun run = RunTool(QStringList{"chapters", Q(source), "--output", Q(out), "--overwrite"} + c.Way);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const TMp3Analysis after = AnalyseMp3File(out);
        EXPECT_EQ(ReadBytes(out).substr(static_cast<std::size_t>(after.AudioStart())), audio);
        const std::vector<TWritten> written = WrittenChapters(out);
        ASSERT_EQ(written.size(), c.Expected.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i].Title, c.Expected[i].Title);
            EXPECT_EQ(written[i].StartMs, c.Expected[i].StartMs);
            EXPECT_EQ(written[i].EndMs, c.Expected[i].EndMs);
        }
        // The same audio: the replay gain still holds.
        TReadBack back(ReadBytes(out));
        EXPECT_NE(TagLib::ID3v2::UserTextIdentificationFrame::find(back.Tag(), "REPLAYGAIN_TRACK_GAIN"), nullptr);
        // info lists them, and its list makes the same chapters again.
        const TToolRun info = RunTool({"info", Q(out)});
        ASSERT_EQ(info.Exit, 0);
        const QJsonArray listed = info.Json()["chapters"].toArray();
        ASSERT_EQ(listed.size(), static_cast<qsizetype>(written.size()));
        EXPECT_EQ(listed[0].toObject()["title"].toString().toStdString(), c.Expected[0].Title);
        EXPECT_EQ(listed[0].toObject()["endMs"].toInteger(), static_cast<qint64>(c.Expected[0].EndMs));
        std::ofstream(dir.Path("info.json")) << info.Out;
        const std::string again = dir.Path("again.mp3");
        ASSERT_EQ(RunTool({"chapters", Q(out), "-o", Q(again), "--overwrite", "--from-json", Q(dir.Path("info.json"))}).Exit, 0);
        const std::vector<TWritten> rewritten = WrittenChapters(again);
        ASSERT_EQ(rewritten.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_TRUE(rewritten[i].Title == written[i].Title && rewritten[i].StartMs == written[i].StartMs
                        && rewritten[i].EndMs == written[i].EndMs);
    }
}

TEST(ChaptersThroughSaves, ChaptersThatCannotBeHadWriteNothing)
{
    TScratchFolder dir;
    const std::string source = dir.Path("song.mp3");
    std::ofstream(source, std::ios::binary) << ChapteredSong();
    std::ofstream(dir.Path("bad.json")) << R"([{"title": "no start"}])";
    std::ofstream(dir.Path("broken.json")) << "[{";
    const QStringList ways[] = {
        {"--at", "2000,1000"}, {"--at", "0,5000"}, {"--at", "1000", "--titles", "A|B|C"}, {"--at", "x"},
        {"--from-json", Q(dir.Path("bad.json"))}, {"--from-json", Q(dir.Path("broken.json"))},
        {"--at", "1000", "--cue", Q(dir.Path("none.cue"))}, {"--titles", "A"}, {},
    };
    for (const QStringList& way : ways) {
        SCOPED_TRACE(way.join(' ').toStdString());
        const TToolRun run = RunTool(QStringList{"chapters", Q(source), "-o", Q(dir.Path("out.mp3"))} + way);
        EXPECT_EQ(run.Exit, 2) << run.Err;
        EXPECT_FALSE(run.Err.empty());
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.mp3")));
    }
    // A sheet that cannot be read is a file error.
    EXPECT_NE(RunTool({"chapters", Q(source), "-o", Q(dir.Path("out.mp3")), "--cue", Q(dir.Path("none.cue"))}).Exit, 0);
}
