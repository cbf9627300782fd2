// The audio stream of an analysed file comes from the stretches its census found: the same
// bytes as a stream that walks the file, without reading the file through again; a file
// changed since is walked anew, and the stretches kept stay bounded.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "AudioRuns.h"
#include "AudioStream.h"
#include "FileReader.h"
#include "Mp3Analysis.h"
#include "Mp3Bytes.h"

namespace {

TBytes WholeStream(TAudioStream& stream)
{
    TBytes bytes(static_cast<std::size_t>(stream.Size()));
    bytes.resize(stream.ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
}

// A stream opened with every read of the file counted.
struct TOpenedStream {
    TBytes Bytes;
    std::int64_t Frames = 0;
    std::int64_t BytesReadToOpen = 0;
};

TOpenedStream OpenCounting(const std::string& path)
{
    std::int64_t read = 0;
    TFileReader::SetReadHook([&](const std::string&, std::int64_t, std::int64_t n) { read += n; });
    TAudioStream stream(path);
    TFileReader::SetReadHook({});
    return {WholeStream(stream), stream.Frames(), read};
}

// Files whose audio lies in one stretch or in several: junk, a stray tag and zeros between
// frames, tags before and after.
struct TLayoutCase {
    const char* Name;
    TBytes File;
};

std::vector<TLayoutCase> Layouts()
{
    return {
        {"frames alone", Frames44k(40)},
        {"tags around", ID3v2Tag(300) + Frames44k(40) + ID3v1Bytes("t", 1, 2)},
        {"junk between", Frames44k(10) + TBytes{'j', 'u', 'n', 'k'} + Frames44k(10) + TBytes(700, 0) + Frames44k(10)},
        {"a tag inside", Frames44k(10) + ID3v2Tag(64) + Frames44k(10)},
    };
}

} // namespace

TEST(AudioRuns, AnAnalysedFilesStreamIsTheWalkedStreamWithoutReadingTheFileAgain)
{
    TTempDir dir;
    for (const TLayoutCase& c : Layouts()) {
        SCOPED_TRACE(c.Name);
        const std::string path = dir.Write(std::string(c.Name) + ".mp3", c.File);
        // Not analysed yet: the stream walks the file.
        const TOpenedStream walked = OpenCounting(path);
        EXPECT_GT(walked.BytesReadToOpen, 0);

        const TMp3Analysis analysis = AnalyseMp3File(path);
        ASSERT_TRUE(analysis.HoldsAudio());
        const TOpenedStream known = OpenCounting(path);
        EXPECT_EQ(known.BytesReadToOpen, 0);
        EXPECT_EQ(known.Bytes, walked.Bytes);
        EXPECT_EQ(known.Frames, walked.Frames);
        EXPECT_EQ(known.Frames, analysis.AudioFrames);
    }
}

TEST(AudioRuns, AFileChangedSinceItsAnalysisIsWalkedAnew)
{
    TTempDir dir;
    const std::string path = dir.Write("song.mp3", Frames44k(20));
    ASSERT_TRUE(AnalyseMp3File(path).HoldsAudio());
    // Rewritten with more frames and another modification time.
    dir.Write("song.mp3", Frames44k(30));
    struct utimbuf times {1000000, 1000000};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    const TOpenedStream opened = OpenCounting(path);
    EXPECT_GT(opened.BytesReadToOpen, 0);
    EXPECT_EQ(opened.Frames, 30);
    EXPECT_EQ(opened.Bytes, Frames44k(30));
}

TEST(AudioRuns, StretchesAreJoinedAndTheirNumberIsBounded)
{
    TAudioRuns runs(3);
    runs.Add(100, 10);
    runs.Add(110, 10); // right after the one before: the same stretch
    runs.Add(200, 5);
    ASSERT_EQ(runs.Runs().size(), 2u);
    EXPECT_EQ(runs.Runs()[1].StreamPos, 20);
    EXPECT_EQ(runs.Runs()[1].FilePos, 200);
    runs.Add(300, 5);
    EXPECT_TRUE(runs.Complete());
    runs.Add(400, 5); // a fourth stretch: all are let go
    EXPECT_FALSE(runs.Complete());
    EXPECT_TRUE(runs.Runs().empty());
    EXPECT_EQ(runs.Frames(), 5);
    EXPECT_EQ(runs.Size(), 35);

    // Let go, they are not remembered: the stream walks the file.
    TFileIdentity someFile;
    someFile.Size = 35;
    RememberAudioRuns(someFile, runs);
    EXPECT_FALSE(RememberedAudioRuns(someFile));
}
