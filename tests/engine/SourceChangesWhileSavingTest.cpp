// A source that another program shortens or rewrites while a cut reads it: the save fails
// with its reason and leaves nothing behind, in both cut modes, wherever the change falls.
// A read hook makes the change when the save first reads up to a chosen offset, so that no
// test depends on timing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "FileReader.h"
#include "Mp3Bytes.h"
#include "SaveSegment.h"

namespace {

// A real LAME stream, its audio repeated to about 1 MB: larger than the reader's window,
// so that the save reads the file in several places.
TBytes LongSource()
{
    const TBytes file = ReadBytes(std::string(TESSARY_FIXTURES) + "/cbr128_stereo_44k_notag.mp3");
    const std::size_t infoFrame = 417;
    const TBytes audio(file.begin() + infoFrame, file.end());
    return file + Repeat(audio, 20);
}

enum class TChange { Nothing, Truncate, Overwrite };

// Changes the file once, the first time a read reaches the byte at At.
struct TChangeAt {
    std::int64_t At;
    TChange Change;
    bool Done = false;

    void operator()(const std::string& path, std::int64_t pos, std::int64_t n)
    {
        if (Done || pos + n <= At)
            return;
        Done = true;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (Change == TChange::Truncate) {
            ASSERT_EQ(::truncate(path.c_str(), st.st_size / 2), 0);
        } else if (Change == TChange::Overwrite) {
            const int fd = ::open(path.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            const TBytes zeros(4096, 0);
            EXPECT_EQ(::pwrite(fd, zeros.data(), zeros.size(), st.st_size / 2), 4096);
            ::close(fd);
            // Writes within one tick of the clock keep the time; a real edit is later.
            struct timespec times[2] = {st.st_atim, st.st_mtim};
            times[1].tv_sec += 1;
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
    }
};

class SourceChangesWhileSaving : public ::testing::Test {
protected:
    TTempDir Dir;
    TBytes SourceBytes = LongSource();
    std::string Source = Dir.Path("in.mp3");

    void TearDown() override { TFileReader::SetReadHook({}); }
};

TEST_F(SourceChangesWhileSaving, TheSaveFailsAndLeavesNothing)
{
    const auto size = static_cast<std::int64_t>(SourceBytes.size());
    for (TCutMode mode : {TCutMode::Plain, TCutMode::Exact})
        for (TChange change : {TChange::Nothing, TChange::Truncate, TChange::Overwrite})
            for (std::int64_t at : {std::int64_t{0}, size / 3, size * 3 / 4}) {
                SCOPED_TRACE(std::string(mode == TCutMode::Exact ? "exact" : "plain") + ", change "
                             + std::to_string(static_cast<int>(change)) + " at " + std::to_string(at));
                Dir.Write("in.mp3", SourceBytes);
                const TMp3Analysis info = AnalyseMp3File(Source);
                ASSERT_TRUE(info.Valid);
                auto hook = std::make_shared<TChangeAt>(TChangeAt{at, change});
                TFileReader::SetReadHook([hook](const std::string& path, std::int64_t pos, std::int64_t n) {
                    (*hook)(path, pos, n);
                });
                const TSaveResult saved =
                    SaveSegment(info, 0, info.DurationMs + 1000, Dir.Path("out.mp3"), {}, {}, mode);
                TFileReader::SetReadHook({});
                EXPECT_TRUE(hook->Done); // the save read that far

                if (change == TChange::Nothing) {
                    ASSERT_TRUE(saved.Saved()) << saved.Reason;
                    const TMp3Analysis out = AnalyseMp3File(Dir.Path("out.mp3"));
                    EXPECT_GE(out.AudioFrames, info.AudioFrames); // an exact cut adds frames to settle
                    // The exact cut did not fall back to a plain one: it wrote its header frame.
                    EXPECT_EQ(out.Timeline.Tag.Present, mode == TCutMode::Exact);
                    std::remove(Dir.Path("out.mp3").c_str());
                    continue;
                }
                EXPECT_EQ(saved.Refusal, TSaveRefusal::SourceChangedWhileSaving);
                EXPECT_EQ(saved.Reason, "\"" + Source + "\" changed while it was being cut; nothing was saved");
                EXPECT_EQ(FolderEntries(Dir.Root()), std::vector<std::string>{"in.mp3"});
            }
}

} // namespace
