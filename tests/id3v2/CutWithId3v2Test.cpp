// A cut that carries the song's ID3v2 tag: TagLib reads the tag back, libmpg123 judges the
// audio.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mpg123.h>
#include <unistd.h>

#include "ID3v1Io.h"
#include "Id3v2Tag.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"
#include "TagText.h"
#include "TaggedSong.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every sample libmpg123 decodes from the file.
std::string DecodedSamples(const std::string& path)
{
    mpg123_init();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    std::string pcm;
    if (mh && mpg123_open(mh, path.c_str()) == MPG123_OK) {
        unsigned char buffer[16384];
        std::size_t got = 0;
        int rc = MPG123_OK;
        while ((rc = mpg123_read(mh, buffer, sizeof buffer, &got)) == MPG123_OK || rc == MPG123_NEW_FORMAT
               || (rc == MPG123_DONE && got > 0)) {
            pcm.append(reinterpret_cast<char*>(buffer), got);
            if (rc == MPG123_DONE)
                break;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return pcm;
}

class TScratch {
public:
    TScratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-id3v2-XXXXXX").string();
        FPath = ::mkdtemp(pattern.data());
    }
    ~TScratch() { std::filesystem::remove_all(FPath); }
    std::string Path(const std::string& name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};

TTagTexts TypedTexts()
{
    TTagTexts texts;
    texts.Include = true;
    texts.Title = *TypedFields.Title;
    texts.Artist = *TypedFields.Artist;
    texts.Album = *TypedFields.Album;
    texts.Year = *TypedFields.Year;
    texts.Comment = *TypedFields.Comment;
    texts.Track = *TypedFields.Track;
    texts.GenreIndex = 17; // Rock
    return texts;
}

} // namespace

TEST(CutWithId3v2, TagLeadsTheCutAndTheSamplesStayTheSame)
{
    struct TCase {
        const char* Name;
        std::string Song;
        bool OtherFrames;
    };
    const TCase cases[] = {
        {"2.3", V23Song(), true},
        {"2.4 footer", V24FooterSong(), true},
        {"2.2", V22Song(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratch dir;
        const std::string song = dir.Path("song.mp3");
        std::ofstream(song, std::ios::binary) << c.Song;
        const TMp3Analysis analysis = AnalyseMp3File(song);
        ASSERT_TRUE(analysis.Valid);
        const TId3v2Source source = TId3v2Source::FromFile(song);
        ASSERT_TRUE(source.Present());

        const std::vector<std::uint8_t> id3v2 = source.Render(TypedFields);
        const TID3v1Tag id3v1 = BuildID3v1Tag(TypedTexts());
        ASSERT_TRUE(SaveSegment(analysis, 500, 2000, dir.Path("tagged.mp3"), id3v1, id3v2).Saved());
        ASSERT_TRUE(SaveSegment(analysis, 500, 2000, dir.Path("bare.mp3"), TID3v1Tag{}).Saved());

        // ID3v2 tag, the very frames of the bare cut, the ID3v1 tag.
        const std::string tagged = ReadFile(dir.Path("tagged.mp3"));
        const std::string bare = ReadFile(dir.Path("bare.mp3"));
        const TID3v1Bytes tail = ID3v1TagBytes(id3v1);
        ASSERT_EQ(tagged.size(), id3v2.size() + bare.size() + tail.size());
        EXPECT_EQ(tagged.substr(0, id3v2.size()), std::string(id3v2.begin(), id3v2.end()));
        EXPECT_EQ(tagged.substr(id3v2.size(), bare.size()), bare);
        EXPECT_EQ(tagged.substr(tagged.size() - tail.size()), std::string(tail.begin(), tail.end()));

        TReadBack back(tagged);
        ASSERT_NE(back.Tag(), nullptr);
        ExpectTypedFields(back);
        EXPECT_EQ(PictureOf(back), PictureBytes());
        if (c.OtherFrames)
            ExpectOtherFramesKept(back);

        const std::string samples = DecodedSamples(dir.Path("tagged.mp3"));
        EXPECT_GT(samples.size(), 44100u * 4); // more than a second of 16-bit stereo
        EXPECT_EQ(samples, DecodedSamples(dir.Path("bare.mp3")));
    }
}
