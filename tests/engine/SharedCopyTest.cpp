#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BlockAlignment.h"
#include "ID3v2Header.h"
#include "FileReader.h"
#include "ID3v2Header.h"
#include "Mp3Analysis.h"
#include "Mp3Bytes.h"
#include "SafeOutput.h"
#include "SaveSegment.h"

namespace {

bool Run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// An XFS file system in a sparse file, mounted on a loop device for one test, unmounted and
// removed on every way out. Needs root, mkfs.xfs and a loop device: Reason says which is
// missing (as in a CI container).
class TXfsImage {
public:
    TXfsImage()
    {
        if (::geteuid() != 0) {
            FReason = "mounting a loop image needs root";
            return;
        }
        if (!Run("command -v mkfs.xfs")) {
            FReason = "no mkfs.xfs (xfsprogs)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-xfs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            FReason = "no temporary folder";
            return;
        }
        FFolder = pattern;
        ::mkdir(MountPoint().c_str(), 0755);
        // XFS wants 300 MB at least; the file stays sparse.
        if (!Run("truncate -s 300M " + Image()) || !Run("mkfs.xfs -q -f " + Image())) {
            FReason = "mkfs.xfs failed on " + Image();
            return;
        }
        if (!Run("mount -o loop " + Image() + " " + MountPoint())) {
            FReason = "no loop device could be mounted (a container?)";
            return;
        }
        FMounted = true;
    }
    ~TXfsImage()
    {
        // Never a recursive removal: while mounted the folder holds the file system's files.
        if (FMounted && !Run("umount " + MountPoint()))
            Run("umount -l " + MountPoint());
        if (FFolder.empty())
            return;
        ::rmdir(MountPoint().c_str());
        ::unlink(Image().c_str());
        ::rmdir(FFolder.c_str());
    }
    TXfsImage(const TXfsImage&) = delete;
    TXfsImage& operator=(const TXfsImage&) = delete;

    bool Mounted() const { return FMounted; }
    const std::string& Reason() const { return FReason; }
    std::string Path(const std::string& name) const { return MountPoint() + "/" + name; }
    std::string MountPoint() const { return FFolder + "/mnt"; }

private:
    std::string Image() const { return FFolder + "/xfs.img"; }

    std::string FFolder;
    std::string FReason;
    bool FMounted = false;
};

// The bytes of the file at path that its file system reports as shared with another file.
std::int64_t SharedOnDisk(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    ::fstat(fd, &st);
    constexpr unsigned Batch = 64;
    std::vector<std::uint8_t> space(sizeof(fiemap) + Batch * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(space.data());
    std::int64_t shared = 0;
    std::uint64_t start = 0;
    for (bool last = false; !last;) {
        std::fill(space.begin(), space.end(), 0);
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = Batch;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            break;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& e = map->fm_extents[i];
            const std::uint64_t end = std::min<std::uint64_t>(e.fe_logical + e.fe_length, st.st_size);
            if ((e.fe_flags & FIEMAP_EXTENT_SHARED) != 0 && end > e.fe_logical)
                shared += static_cast<std::int64_t>(end - e.fe_logical);
            start = e.fe_logical + e.fe_length;
            last = (e.fe_flags & FIEMAP_EXTENT_LAST) != 0;
        }
    }
    ::close(fd);
    return shared;
}

TBytes RandomBytes(std::size_t n)
{
    std::mt19937 random(7);
    TBytes bytes(n);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

TBytes Slice(const TBytes& bytes, std::int64_t pos, std::int64_t n)
{
    return TBytes(bytes.begin() + pos, bytes.begin() + pos + n);
}

class SharedCopy : public ::testing::Test {
protected:
    TXfsImage Image;

    void SetUp() override
    {
        if (!Image.Mounted())
            GTEST_SKIP() << Image.Reason();
    }
    std::string Put(const std::string& name, const TBytes& bytes)
    {
        TTempDir scratch;
        const std::string written = scratch.Write(name, bytes);
        std::filesystem::copy_file(written, Image.Path(name));
        return Image.Path(name);
    }
};

// Copied runs share their whole blocks where source and output are in step, and only then;
// the part of a block at either end is copied, and a run to the source's end shares its
// last block too.
TEST_F(SharedCopy, RunsInStepShareTheirWholeBlocks)
{
    constexpr std::int64_t B = 4096;
    const TBytes sourceBytes = RandomBytes(300000);
    const std::string source = Put("source.bin", sourceBytes);
    struct TRun {
        std::int64_t Pos;
        std::int64_t Length;
    };
    struct TCase {
        const char* Name;
        std::int64_t Head; // bytes written before the runs
        std::vector<TRun> Runs;
        std::int64_t Shared;
    };
    const TCase cases[] = {
        {"in step, unaligned ends", 100, {{3 * B + 100, 40000}}, 12 * B - 4 * B},
        {"out of step by a byte", 100, {{3 * B + 101, 40000}}, 0},
        {"aligned throughout", 2 * B, {{B, 10 * B}}, 10 * B},
        {"the whole source, its end inside a block", 0, {{0, 300000}}, 300000},
        {"within one block", 100, {{100, 3000}}, 0},
        {"two runs, the second where the first ended", 100, {{100, 10000}, {10100, 20000}},
         (2 * B - B) + (7 * B - 3 * B)},
        {"two runs, the second out of step", 100, {{100, 10000}, {50000, 20000}}, B},
    };
    for (const TCase& c : cases) {
        const std::string name = Image.Path("out.bin");
        TBytes expected(static_cast<std::size_t>(c.Head), 0x5A);
        {
            TFileReader reader(source);
            TSafeOutput output;
            ASSERT_TRUE(output.Create(name, reader.Device(), reader.Inode()).Saved()) << c.Name;
            ASSERT_EQ(output.BlockSize(), B) << "the cases are written for XFS's usual block size";
            output.Write(expected.data(), expected.size());
            for (const TRun& run : c.Runs) {
                ASSERT_TRUE(output.CopyFrom(reader, run.Pos, run.Length)) << c.Name;
                expected = expected + Slice(sourceBytes, run.Pos, run.Length);
            }
            output.Commit();
            EXPECT_EQ(output.SharedBytes(), c.Shared) << c.Name;
        }
        EXPECT_EQ(ReadBytes(name), expected) << c.Name;
        EXPECT_EQ(SharedOnDisk(name), c.Shared) << c.Name;
        ASSERT_EQ(::unlink(name.c_str()), 0);
    }
    EXPECT_EQ(ReadBytes(source), sourceBytes);
}

// A stop asked for after blocks were shared leaves no file, whichever temporary file the
// output was written to, and the source as it was.
TEST_F(SharedCopy, AStopAfterSharingLeavesNoFile)
{
    const TBytes sourceBytes = RandomBytes(1 << 20);
    const std::string source = Put("source.bin", sourceBytes);
    for (const auto kind : {TSafeOutput::TTemporary::Unnamed, TSafeOutput::TTemporary::Named}) {
        const std::int64_t head = 4096;
        TJobProgress progress([&](std::int64_t done, std::int64_t) { return done <= head; });
        bool stopped = false;
        std::int64_t shared = 0;
        {
            TFileReader reader(source);
            TSafeOutput output(kind);
            ASSERT_TRUE(output.Create(Image.Path("out.bin"), reader.Device(), reader.Inode()).Saved());
            output.SetProgress(&progress);
            output.Write(sourceBytes.data(), static_cast<std::size_t>(head));
            try {
                output.CopyFrom(reader, head, static_cast<std::int64_t>(sourceBytes.size()) - head);
            } catch (const EJobCancelled&) {
                stopped = true;
            }
            shared = output.SharedBytes();
        }
        EXPECT_TRUE(stopped);
        EXPECT_GT(shared, 0);
        EXPECT_EQ(FolderEntries(Image.MountPoint()), (std::vector<std::string>{"source.bin"}));
    }
    EXPECT_EQ(ReadBytes(source), sourceBytes);
}

// A minimal ID3v2.3 tag: one title frame and padding zeros.
TBytes SmallTag(std::size_t padding)
{
    TBytes tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 'T', 'I', 'T', '2', 0, 0, 0, 4, 0, 0, 0, 'c', 'u', 't'};
    tag.resize(tag.size() + padding, 0);
    TID3v2Header::PutBodySize(tag.data(), static_cast<std::int64_t>(tag.size()) - TID3v2Header::Size);
    return tag;
}

// Where the cut's copied run lies: the stretch of out, around its middle, that equals the
// source's bytes at a fixed distance; its first byte in out and that distance.
struct TCopiedRun {
    std::int64_t OutStart = 0;
    std::int64_t OutEnd = 0;
    std::int64_t Shift = 0; // out position - source position
};
TCopiedRun FindCopiedRun(const TBytes& out, const TBytes& source)
{
    constexpr std::ptrdiff_t probe = 1024;
    const auto mid = out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2);
    const auto found = std::search(source.begin(), source.end(), mid, mid + probe);
    if (found == source.end())
        return {};
    TCopiedRun run;
    run.Shift = (mid - out.begin()) - (found - source.begin());
    run.OutStart = mid - out.begin();
    while (run.OutStart > run.Shift && run.OutStart > 0
           && out[static_cast<std::size_t>(run.OutStart - 1)] == source[static_cast<std::size_t>(run.OutStart - 1 - run.Shift)])
        --run.OutStart;
    run.OutEnd = mid - out.begin();
    while (run.OutEnd < static_cast<std::int64_t>(out.size()) && run.OutEnd - run.Shift < static_cast<std::int64_t>(source.size())
           && out[static_cast<std::size_t>(run.OutEnd)] == source[static_cast<std::size_t>(run.OutEnd - run.Shift)])
        ++run.OutEnd;
    return run;
}

// An exact cut whose tag padding puts its copied frames in step with the source's blocks
// shares their middle blocks, and is byte for byte the cut made on an ordinary file system.
TEST_F(SharedCopy, AnAlignedExactCutSharesItsMiddleBlocks)
{
    const std::string fixture = std::string(TESSARY_FIXTURES) + "/cbr128_stereo_44k_notag.mp3";
    const TBytes sourceBytes = ReadBytes(fixture);
    const std::string onImage = Put("source.mp3", sourceBytes);
    TTempDir ordinary;
    const std::string onOrdinary = ordinary.Write("source.mp3", sourceBytes);
    const auto cut = [](const std::string& source, const std::string& output, const TBytes& tag) {
        const TMp3Analysis analysis = AnalyseMp3File(source);
        return SaveSegment(analysis, 500, 2500, output, TID3v1Tag{}, tag, TCutMode::Exact).Saved();
    };

    // Where the copied frames land behind a first tag says how much padding brings them in step.
    const TBytes firstTag = SmallTag(100);
    ASSERT_TRUE(cut(onOrdinary, ordinary.Path("probe.mp3"), firstTag));
    const TCopiedRun probe = FindCopiedRun(ReadBytes(ordinary.Path("probe.mp3")), sourceBytes);
    ASSERT_GT(probe.OutEnd - probe.OutStart, 6 * 4096);
    TBytes tag = firstTag;
    ASSERT_TRUE(GrowTagPadding(tag, AlignmentPadding(probe.OutStart - probe.Shift, probe.OutStart, 4096)));

    ASSERT_TRUE(cut(onImage, Image.Path("cut.mp3"), tag));
    ASSERT_TRUE(cut(onOrdinary, ordinary.Path("cut.mp3"), tag));
    const TBytes shared = ReadBytes(Image.Path("cut.mp3"));
    EXPECT_EQ(shared, ReadBytes(ordinary.Path("cut.mp3")));
    const TCopiedRun run = FindCopiedRun(shared, sourceBytes);
    EXPECT_EQ(run.Shift % 4096, 0);
    // Every block of the run but the parts at its ends. The stretch found reaches back into
    // the carrier frame, whose main data are the source's bytes before the first copied frame
    // (at most 511 in MPEG 1).
    EXPECT_GE(SharedOnDisk(Image.Path("cut.mp3")), run.OutEnd - run.OutStart - 511 - 2 * 4096);
    EXPECT_EQ(ReadBytes(onImage), sourceBytes);
}

} // namespace
