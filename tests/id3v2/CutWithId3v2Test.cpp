// A cut that carries the song's ID3v2 tag: TagLib reads the tag back, libmpg123 with
// gapless decoding judges the audio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GaplessDecode.h"
#include "ID3v1Io.h"
#include "Id3v2Tag.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"
#include "ScratchDir.h"
#include "TaggedSong.h"
#include "ToolRun.h"

namespace {

// The song written into dir, analysed.
TMp3Analysis SongFile(const TScratchFolder& dir, const TTaggedSong& song)
{
    // Writes the song's bytes as song.mp3 in the folder and analyses that file.
    const std::string path = dir.Path("song.mp3");
    std::ofstream(path, std::ios::binary) << song.Bytes;
    return AnalyseMp3File(path);
}

} // namespace

TEST(CutWithId3v2, ExactCutsKeepTheTagAndEverySampleAfterIt)
{
    struct TRange {
        TMilliseconds Start, End;
    };
    // The ranges cut from the start, to the end, in the middle and over the whole 3000 ms song, so
    // each edge of the audio is cut at least once.
    const TRange ranges[] = {{500, 2000}, {0, 1000}, {2000, 3000}, {0, 3000}};
    for (const TTaggedSong& song : TaggedSongs()) {
        SCOPED_TRACE(song.Name);
        TScratchFolder dir;
        const TMp3Analysis analysis = SongFile(dir, song);
        ASSERT_TRUE(analysis.Valid);
        ASSERT_EQ(analysis.DurationMs, 3000);
        const TId3v2Source source = TId3v2Source::FromFile(analysis.FileName);
        ASSERT_TRUE(source.Present());
        const TGaplessDecode whole = DecodeGapless(analysis.FileName);
        ASSERT_TRUE(whole.Opened);

        // Rendered once per song with TypedFields; the same bytes go to every range and to
        // ExpectTaggedCut.
        const std::vector<std::uint8_t> id3v2 = source.Render(TypedFields);
        const TID3v1Tag id3v1 = BuildID3v1Tag(TypedFields);
        for (const TRange& r : ranges) {
            SCOPED_TRACE(std::to_string(r.Start) + " to " + std::to_string(r.End));
            const std::string tagged = dir.Path("tagged.mp3");
            const std::string bare = dir.Path("bare.mp3");
            // saved.Bytes is checked to equal the written file's size less its ID3v1 tag.
            const TSaveResult saved = SaveSegment(analysis, r.Start, r.End, tagged, id3v1, id3v2, TCutMode::Exact);
            ASSERT_TRUE(saved.Saved());
            EXPECT_EQ(saved.Bytes, static_cast<std::int64_t>(ReadBytes(tagged).size()) - ID3v1TagSize);
            // With an empty ID3v1 tag and no ID3v2 bytes this cut is the audio alone, the
            // reference the tagged cut is compared with.
            ASSERT_TRUE(SaveSegment(analysis, r.Start, r.End, bare, TID3v1Tag{}, {}, TCutMode::Exact).Saved());
            ExpectTaggedCut(song, ReadBytes(tagged), ReadBytes(bare), id3v2, id3v1);

            // libmpg123 finds the cut's Info frame behind the tag: it reports the cut's
            // length before decoding, within a millisecond, and plays exactly its samples.
            const TGaplessDecode cut = DecodeGapless(tagged);
            ASSERT_TRUE(cut.Opened);
            // Milliseconds to sample frames with integer division: at 44100 Hz, 500 to 2000 ms
            // gives first 22050 and count 88200 - 22050 = 66150.
            const std::int64_t first = r.Start * whole.Rate / 1000;
            const std::int64_t count = r.End * whole.Rate / 1000 - first;
            EXPECT_EQ(cut.Frames(), count);
            // One millisecond's worth of frames is allowed, 44 at 44100 Hz.
            EXPECT_LE(std::abs(cut.ReportedLength - count), whole.Rate / 1000);
            // Guards the index below: the stretch from first times channels on must lie inside the
            // whole decode.
            ASSERT_LE(static_cast<std::size_t>((first + count) * whole.Channels), whole.Samples.size());
            // Counts interleaved samples that differ from the whole song's at the same position by
            // more than 1; a difference of 1 passes.
            std::int64_t wrong = 0;
            for (std::size_t i = 0; i < cut.Samples.size(); ++i)
                wrong += std::abs(cut.Samples[i] - whole.Samples[static_cast<std::size_t>(first * whole.Channels) + i]) > 1;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(CutWithId3v2, PlainCutsKeepTheTagAndTheFramesAfterIt)
{
    for (const TTaggedSong& song : TaggedSongs()) {
        SCOPED_TRACE(song.Name);
        TScratchFolder dir;
        const TMp3Analysis analysis = SongFile(dir, song);
        ASSERT_TRUE(analysis.Valid);
        const std::vector<std::uint8_t> id3v2 = TId3v2Source::FromFile(analysis.FileName).Render(TypedFields);
        const TID3v1Tag id3v1 = BuildID3v1Tag(TypedFields);
        // A plain cut of 500 to 2000 ms fixes no sample count here: the checks are more than a
        // second of audio and the same samples with and without tags.
        const TSaveResult saved = SaveSegment(analysis, 500, 2000, dir.Path("tagged.mp3"), id3v1, id3v2, TCutMode::Plain);
        ASSERT_TRUE(saved.Saved());
        EXPECT_EQ(saved.Bytes, static_cast<std::int64_t>(ReadBytes(dir.Path("tagged.mp3")).size()) - ID3v1TagSize);
        ASSERT_TRUE(SaveSegment(analysis, 500, 2000, dir.Path("bare.mp3"), TID3v1Tag{}, {}, TCutMode::Plain).Saved());
        ExpectTaggedCut(song, ReadBytes(dir.Path("tagged.mp3")), ReadBytes(dir.Path("bare.mp3")), id3v2, id3v1);
        const TGaplessDecode tagged = DecodeGapless(dir.Path("tagged.mp3"));
        EXPECT_GT(tagged.Frames(), 44100); // more than a second
        EXPECT_EQ(tagged.Samples, DecodeGapless(dir.Path("bare.mp3")).Samples);
    }
}
