// The command line's cut of tagged songs: the source's tag with the fields given as
// options, then exactly the samples asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GaplessDecode.h"
#include "ID3v1Io.h"
#include "TaggedSong.h"
#include "ToolRun.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QStringList TypedOptions()
{
    return {"--title", Q(*TypedFields.Title), "--artist", Q(*TypedFields.Artist),
            "--album", Q(*TypedFields.Album), "--year", Q(*TypedFields.Year),
            "--comment", Q(*TypedFields.Comment), "--track", Q(*TypedFields.Track),
            "--genre", Q(*TypedFields.Genre)};
}

} // namespace

TEST(CutToolWithId3v2, TaggedSongsKeepTheirTagsAndExactSamples)
{
    for (const TTaggedSong& song : TaggedSongs()) {
        SCOPED_TRACE(song.Name);
        TScratchFolder dir;
        const std::string path = dir.Path("song.mp3");
        WriteBytes(path, song.Bytes);
        const std::string tagged = dir.Path("tagged.mp3");
        const std::string bare = dir.Path("bare.mp3");
        const QStringList range = {"cut", Q(path), "--start", "0:00.3", "--end", "1500"};
        const TToolRun run = RunTool(range + QStringList{"-o", Q(tagged)} + TypedOptions());
        ASSERT_EQ(run.Exit, 0) << run.Err;
        ASSERT_EQ(RunTool(range + QStringList{"-o", Q(bare), "--no-id3v2", "--no-tag"}).Exit, 0);

        const std::string written = ReadBytes(tagged);
        EXPECT_EQ(run.Json()["bytes"].toInteger(), static_cast<qint64>(written.size()) - ID3v1TagSize);
        EXPECT_EQ(run.Json()["durationMs"].toInteger(), 1200);
        // A part of the song: its replay gain no longer holds.
        ExpectTaggedCut(song, written, ReadBytes(bare),
                        TId3v2Source::FromBytes(song.Bytes).Render(TypedFields, PartOfTheSong),
                        BuildID3v1Tag(TypedFields), true);

        // 300 to 1500 ms at 44.1 kHz; libmpg123 finds the Info frame behind the tag.
        const TGaplessDecode cut = DecodeGapless(tagged);
        EXPECT_EQ(cut.Frames(), 66150 - 13230);
        EXPECT_LE(std::abs(cut.ReportedLength - cut.Frames()), 44);
        EXPECT_EQ(cut.Samples, DecodeGapless(bare).Samples);
    }
}
