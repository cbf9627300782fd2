// Copies stretches of a file through the save's output file, each stretch into a file of its
// own, its first byte placed in step with the source's blocks as an aligned save places it:
// what a save shares on this file system once its tag's padding aligns it.
// Usage: share_bench source output pos length [output pos length...]
// Prints the bytes shared of the bytes copied.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BlockAlignment.h"
#include "FileReader.h"
#include "Mp3Error.h"
#include "SafeOutput.h"

int main(int argc, char** argv)
{
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s source output pos length [output pos length...]\n", argv[0]);
        return 2;
    }
    std::int64_t shared = 0, copied = 0;
    try {
        TFileReader source(argv[1]);
        for (int i = 2; i + 2 < argc; i += 3) {
            const std::int64_t pos = std::atoll(argv[i + 1]);
            const std::int64_t length = std::atoll(argv[i + 2]);
            TSafeOutput output;
            output.SyncLater();
            if (!output.Create(argv[i], source.Device(), source.Inode()).Saved()) {
                std::fprintf(stderr, "share_bench: cannot write %s\n", argv[i]);
                return 1;
            }
            const std::vector<unsigned char> head(static_cast<std::size_t>(AlignmentPadding(pos, 0, output.BlockSize())), 0);
            output.Write(head.data(), head.size());
            if (!output.CopyFrom(source, pos, length)) {
                std::fprintf(stderr, "share_bench: %s ends before %lld\n", argv[1], static_cast<long long>(pos + length));
                return 1;
            }
            output.Commit();
            shared += output.SharedBytes();
            copied += length;
        }
        const std::string folder = std::filesystem::path(argv[2]).parent_path().string();
        SyncFolder(folder.empty() ? "." : folder);
    } catch (const EMp3Error& e) {
        std::fprintf(stderr, "share_bench: %s\n", e.what());
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(shared), static_cast<long long>(copied));
    return 0;
}
