#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileReader.h"
#include "Mp3Bytes.h"
#include "SafeOutput.h"

namespace {

class SafeSaving : public ::testing::Test {
protected:
    TTempDir Dir;
    TTestCutter Engine;
    TBytes SourceBytes = Frames44k(40) + ID3v1Bytes("src", 3, 4);
    std::string Source = Dir.Write("in.mp3", SourceBytes);
    std::int64_t Bytes = -1;
    std::int64_t Duration = -1;
    TSaveResult Result;

    void SetUp() override
    {
        Engine.Analyse(Source);
        ASSERT_TRUE(Engine.Info().Valid);
    }
    bool SaveTo(const std::string& output)
    {
        // The source's own tag: a whole cut is then the source again.
        Result = Engine.Cutter->SaveSegment(0, 100000, output, Engine.Info().Tag);
        if (Result.Saved()) {
            Bytes = Result.Bytes;
            Duration = Result.DurationMs;
        }
        return Result.Saved();
    }
};

TEST_F(SafeSaving, TheSourceByAnotherNameIsRefused)
{
    ASSERT_EQ(::symlink(Source.c_str(), Dir.Path("link.mp3").c_str()), 0);
    ASSERT_EQ(::link(Source.c_str(), Dir.Path("hard.mp3").c_str()), 0);
    ASSERT_EQ(::mkdir(Dir.Path("sub").c_str(), 0755), 0);
    const std::string names[] = {
        Source,
        Dir.Path("link.mp3"),
        Dir.Path("hard.mp3"),
        Dir.Path("sub/../in.mp3"),
        Dir.Root() + "//./in.mp3",
    };
    for (const std::string& name : names) {
        EXPECT_FALSE(SaveTo(name)) << name;
        EXPECT_EQ(Result.Refusal, TSaveRefusal::OutputIsSource) << name;
        EXPECT_EQ(Result.Reason, "refused to write \"" + name + "\": it is the source file; choose another output");
        EXPECT_EQ(ReadBytes(Source), SourceBytes) << name;
    }
    EXPECT_EQ(Bytes, -1);
    EXPECT_EQ(Duration, -1);
    // Nothing but the files made here: no temporary file is left behind.
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"hard.mp3", "in.mp3", "link.mp3", "sub"}));
}

TEST_F(SafeSaving, OutputThatCannotBeCreatedIsRefusedWithItsReason)
{
    ASSERT_EQ(::mkdir(Dir.Path("sub").c_str(), 0755), 0);
    Dir.Write("file", TBytes(3, 1));
    struct TCase {
        std::string Name;
        TSaveRefusal Refusal;
        std::string Reason;
    };
    const TCase cases[] = {
        {Dir.Path("no/such/folder/out.mp3"), TSaveRefusal::FolderMissing, "no folder \"" + Dir.Path("no/such/folder") + "\""},
        {Dir.Path("file/out.mp3"), TSaveRefusal::FolderMissing, "no folder \"" + Dir.Path("file") + "\""},
        {Dir.Root(), TSaveRefusal::OutputIsFolder, "it names a folder"},
        {Dir.Path("sub"), TSaveRefusal::OutputIsFolder, "it names a folder"},
        {Dir.Path("sub/"), TSaveRefusal::OutputIsFolder, "it names a folder"},
        {"", TSaveRefusal::OutputIsFolder, "it names a folder"},
    };
    for (const TCase& c : cases) {
        EXPECT_FALSE(SaveTo(c.Name)) << '"' << c.Name << '"';
        EXPECT_EQ(Result.Refusal, c.Refusal) << '"' << c.Name << '"';
        EXPECT_EQ(Result.Reason, "cannot create \"" + c.Name + "\": " + c.Reason);
    }
    EXPECT_EQ(Bytes, -1);
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"file", "in.mp3", "sub"}));
}

TEST_F(SafeSaving, UnwritableFolderIsFalse)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    std::string folder = Dir.Path("ro");
    ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
    EXPECT_FALSE(SaveTo(folder + "/out.mp3"));
    EXPECT_EQ(Result.Refusal, TSaveRefusal::FolderNotWritable);
    EXPECT_EQ(Result.Reason, "cannot create \"" + folder + "/out.mp3\": " + std::strerror(EACCES));
    EXPECT_TRUE(FolderEntries(folder).empty());
}

TEST_F(SafeSaving, ReadOnlyOutputFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TBytes old(10, 0x55);
    std::string out = Dir.Write("ro.mp3", old);
    ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
    EXPECT_FALSE(SaveTo(out));
    EXPECT_EQ(Result.Refusal, TSaveRefusal::OutputNotWritable);
    EXPECT_EQ(Result.Reason, "cannot create \"" + out + "\": " + std::strerror(EACCES));
    EXPECT_EQ(ReadBytes(out), old);
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"in.mp3", "ro.mp3"}));
}

TEST_F(SafeSaving, SomethingOtherThanAFileIsNotReplaced)
{
    ASSERT_EQ(::mkfifo(Dir.Path("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(SaveTo(Dir.Path("fifo")));
    EXPECT_EQ(Result.Refusal, TSaveRefusal::OutputNotRegularFile);
    EXPECT_EQ(Result.Reason, "cannot create \"" + Dir.Path("fifo") + "\": it exists and is not a regular file");
    struct stat st {};
    ASSERT_EQ(::lstat(Dir.Path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SafeSaving, ReplacesAnExistingFileWhole)
{
    std::string out = Dir.Write("out.mp3", TBytes(100000, 0x77));
    ASSERT_TRUE(SaveTo(out));
    TBytes written = ReadBytes(out);
    EXPECT_EQ(written, SourceBytes);
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"in.mp3", "out.mp3"}));
}

TEST_F(SafeSaving, NameNearTheLengthLimit)
{
    std::string name = Dir.Path(std::string(250, 'n') + ".mp3");
    ASSERT_TRUE(SaveTo(name));
    EXPECT_EQ(ReadBytes(name), SourceBytes);
}

TEST_F(SafeSaving, NewFileGetsTheUsualPermissions)
{
    mode_t old = ::umask(022);
    bool ok = SaveTo(Dir.Path("out.mp3"));
    ::umask(old);
    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(::stat(Dir.Path("out.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(SafeSaving, ReplacingALinkReplacesTheFileItNames)
{
    std::string target = Dir.Write("target.mp3", TBytes(10, 1));
    ASSERT_EQ(::symlink(target.c_str(), Dir.Path("name.mp3").c_str()), 0);
    ASSERT_TRUE(SaveTo(Dir.Path("name.mp3")));
    EXPECT_EQ(ReadBytes(target), SourceBytes);
    struct stat st {};
    ASSERT_EQ(::lstat(Dir.Path("name.mp3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A full disk, shown with a file-size limit: the error names the output and the reason,
// no partial file is left, and the file that was there stays as it was.
TEST_F(SafeSaving, WriteFailureLeavesTheExistingFileUntouched)
{
    TBytes old(500, 0x66);
    std::string out = Dir.Write("out.mp3", old);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        SaveTo(out);
    } catch (const EMp3Error& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot write file \"" + out + "\". " + std::strerror(EFBIG));
    EXPECT_EQ(ReadBytes(out), old);
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"in.mp3", "out.mp3"}));
    EXPECT_EQ(Bytes, -1);
    EXPECT_EQ(ReadBytes(Source), SourceBytes);
}

TEST_F(SafeSaving, SourceThatCannotBeOpenedIsAnError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read rights";
    ASSERT_EQ(::chmod(Source.c_str(), 0200), 0);
    EXPECT_THROW(SaveTo(Dir.Path("out.mp3")), EMp3Error);
    EXPECT_FALSE(Exists(Dir.Path("out.mp3")));
}

TEST_F(SafeSaving, SourceChangedSinceTheAnalysisIsRefused)
{
    for (std::size_t size : {SourceBytes.size() - 700, SourceBytes.size() + 10}) {
        TBytes changed = SourceBytes;
        changed.resize(size, 0x00);
        Dir.Write("in.mp3", changed);
        EXPECT_FALSE(SaveTo(Dir.Path("out.mp3")));
        EXPECT_EQ(Result.Refusal, TSaveRefusal::SourceChanged);
        EXPECT_EQ(Result.Reason, "\"" + Source + "\" has changed since it was opened; open it again");
        EXPECT_FALSE(Exists(Dir.Path("out.mp3")));
        EXPECT_EQ(ReadBytes(Source), changed);
        EXPECT_EQ(Bytes, -1);
    }
}

// The save cuts the places of its analysis: a file replaced by another of the same size,
// or rewritten in place, must be opened again first.
TEST_F(SafeSaving, SourceReplacedByOneOfTheSameSizeIsRefused)
{
    TBytes other = SourceBytes;
    other[1000] ^= 0x55;
    struct TCase {
        const char* Name;
        void (*Change)(const std::string& source, const std::string& spare, const TBytes& bytes);
    };
    const TCase cases[] = {
        {"another file renamed over it",
         [](const std::string& source, const std::string& spare, const TBytes& bytes) {
             std::ofstream(spare, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
             ASSERT_EQ(::rename(spare.c_str(), source.c_str()), 0);
         }},
        {"rewritten in place a second later",
         [](const std::string& source, const std::string&, const TBytes& bytes) {
             struct stat st {};
             ASSERT_EQ(::stat(source.c_str(), &st), 0);
             std::ofstream(source, std::ios::binary | std::ios::in | std::ios::out)
                 .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
             // Rewrites within one tick of the clock keep the time; a real edit is later.
             struct timespec times[2] = {st.st_atim, st.st_mtim};
             times[1].tv_sec += 1;
             ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dir.Write("in.mp3", SourceBytes);
        Engine.Analyse(Source);
        ASSERT_TRUE(Engine.Info().Valid);
        c.Change(Source, Dir.Path("spare.mp3"), other);
        ASSERT_EQ(ReadBytes(Source).size(), SourceBytes.size());
        EXPECT_FALSE(SaveTo(Dir.Path("out.mp3")));
        EXPECT_EQ(Result.Refusal, TSaveRefusal::SourceChanged);
        EXPECT_FALSE(Exists(Dir.Path("out.mp3")));
    }
}

// A replaced output keeps who may read it; a new one gets what the umask leaves.
TEST_F(SafeSaving, ReplacedFileKeepsItsModeAndGroup)
{
    for (mode_t mode : {0600u, 0640u, 0604u}) {
        const std::string out = Dir.Write("out.mp3", TBytes(10, 1));
        ASSERT_EQ(::chmod(out.c_str(), mode), 0);
        const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
        ASSERT_EQ(::chown(out.c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_TRUE(SaveTo(out));
        struct stat st {};
        ASSERT_EQ(::stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
        EXPECT_EQ(st.st_gid, group);
        EXPECT_EQ(ReadBytes(out), SourceBytes);
    }
    mode_t old = ::umask(027);
    const bool ok = SaveTo(Dir.Path("new.mp3"));
    ::umask(old);
    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(::stat(Dir.Path("new.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A save killed halfway leaves the folder as it was: the unnamed file goes with the
// process however it ends; the named one of the fallback is removed on SIGINT and SIGTERM.
// The child stops at a known point (it waits on a pipe), so no timing is involved.
TEST_F(SafeSaving, AKilledSaveLeavesNothingBehind)
{
    struct TCase {
        TSafeOutput::TTemporary Kind;
        int Signal;
    };
    const TCase cases[] = {
        {TSafeOutput::TTemporary::Unnamed, SIGKILL},
        {TSafeOutput::TTemporary::Unnamed, SIGTERM},
        {TSafeOutput::TTemporary::Named, SIGTERM},
        {TSafeOutput::TTemporary::Named, SIGINT},
    };
    const TBytes old(300, 0x66);
    const std::string out = Dir.Write("out.mp3", old);
    for (const TCase& c : cases) {
        const bool named = c.Kind == TSafeOutput::TTemporary::Named;
        SCOPED_TRACE(std::string(named ? "named" : "unnamed") + ", signal " + std::to_string(c.Signal));
        int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            TFileReader source(Source);
            TSafeOutput output(c.Kind);
            if (!output.Create(out, source.Device(), source.Inode(), true).Saved())
                ::_exit(3);
            const TBytes chunk(1 << 20, 0x42);
            output.Write(chunk.data(), chunk.size());
            output.Write(chunk.data(), chunk.size());
            char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(4);
            while (::read(hold[0], &byte, 1) != 0) {
            }
            ::_exit(5); // never reached: the parent ends the child first
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        // Under way: a named temporary file is there to be seen, an unnamed one is not.
        EXPECT_EQ(FolderEntries(Dir.Root()).size(), named ? 3u : 2u);
        ASSERT_EQ(::kill(child, c.Signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ::close(hold[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << status;
        EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"in.mp3", "out.mp3"}));
        EXPECT_EQ(ReadBytes(out), old);
    }
}

// The fallback file behaves as the unnamed one: replaced in place, nothing left over.
TEST_F(SafeSaving, NamedTemporaryFileIsRenamedIntoPlace)
{
    const std::string out = Dir.Write("out.mp3", TBytes(10, 1));
    ASSERT_EQ(::chmod(out.c_str(), 0600), 0);
    TFileReader source(Source);
    TSafeOutput output(TSafeOutput::TTemporary::Named);
    ASSERT_TRUE(output.Create(out, source.Device(), source.Inode(), true).Saved());
    EXPECT_FALSE(output.TempName().empty());
    output.Write(SourceBytes.data(), SourceBytes.size());
    output.Commit();
    EXPECT_EQ(ReadBytes(out), SourceBytes);
    EXPECT_EQ(FolderEntries(Dir.Root()), (std::vector<std::string>{"in.mp3", "out.mp3"}));
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
