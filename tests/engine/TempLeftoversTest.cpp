// Where the file system has no unnamed files, a save killed outright leaves its named
// temporary file; the next save into that folder removes it, and only what it can prove is
// such a leftover: never a file still being written, nor another program's hidden file.
// The children stop at known points (a pipe, or a kill of their own), so no timing is
// involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "FileReader.h"
#include "Mp3Bytes.h"
#include "SafeOutput.h"

namespace {

class TempLeftovers : public ::testing::Test {
protected:
    TTempDir Dir;
    std::string Source = Dir.Write("in.mp3", Frames44k(10));

    // A named save of out into the folder that is put in place.
    void Save(const std::string& out)
    {
        TFileReader source(Source);
        TSafeOutput output(TSafeOutput::TTemporary::Named);
        ASSERT_TRUE(output.Create(Dir.Path(out), source.Device(), source.Inode()).Saved());
        const TBytes bytes(1000, 0x42);
        output.Write(bytes.data(), bytes.size());
        output.Commit();
    }

    // A child that starts a named save of out and then, once its bytes are written, kills
    // itself (killSelf) or waits until the parent closes the pipe hold. Returns its id.
    pid_t StartSaveInChild(const std::string& out, bool killSelf, const int* hold = nullptr)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            TFileReader source(Source);
            TSafeOutput output(TSafeOutput::TTemporary::Named);
            if (!output.Create(Dir.Path(out), source.Device(), source.Inode()).Saved())
                ::_exit(3);
            const TBytes chunk(1 << 16, 0x42);
            output.Write(chunk.data(), chunk.size());
            output.Write(chunk.data(), chunk.size());
            if (killSelf)
                ::raise(SIGKILL);
            ::close(hold[1]); // or the parent's close would not end the wait
            char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(4);
            while (::read(hold[0], &byte, 1) > 0) {
            }
            ::raise(SIGKILL);
        }
        ::close(ready[1]);
        char byte = 0;
        if (!killSelf && ::read(ready[0], &byte, 1) != 1)
            ADD_FAILURE() << "the child did not start its save";
        ::close(ready[0]);
        return child;
    }

    static void Reap(pid_t child)
    {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
};

TEST_F(TempLeftovers, ALaterSaveRemovesOnlyTheLeftoversOfDeadSaves)
{
    // Hidden files that are not a dead save's: another program's, and one named as ours
    // whose process (init) is alive.
    Dir.Write(".out.mp3.AbC123", TBytes(5, 1));
    Dir.Write(".out.mp3.tessary-1.AbC123", TBytes(5, 1));
    const std::vector<std::string> others = {".out.mp3.AbC123", ".out.mp3.tessary-1.AbC123"};

    Reap(StartSaveInChild("out.mp3", true));
    std::vector<std::string> entries = FolderEntries(Dir.Root());
    ASSERT_EQ(entries.size(), 4u) << "the killed save left its temporary file";

    // The next save into the folder, still under way, has removed it.
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t writing = StartSaveInChild("other.mp3", false, hold);
    ::close(hold[0]);
    ASSERT_GT(writing, 0);
    entries = FolderEntries(Dir.Root());
    const std::string stillWritten = ".other.mp3.tessary-" + std::to_string(writing) + ".";
    const auto written = std::find_if(entries.begin(), entries.end(),
                                      [&](const std::string& e) { return e.rfind(stillWritten, 0) == 0; });
    ASSERT_NE(written, entries.end());
    std::vector<std::string> expected = {"in.mp3", *written};
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);

    // A save meanwhile leaves the file still being written alone.
    Save("out.mp3");
    expected.push_back("out.mp3");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(Dir.Root()), expected);

    // Once its writer is killed too, that file goes with the next save.
    ::close(hold[1]);
    Reap(writing);
    Save("third.mp3");
    expected = {"in.mp3", "out.mp3", "third.mp3"};
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(Dir.Root()), expected);
}

} // namespace
