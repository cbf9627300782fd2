#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>

#include "Commands.h"
#include "FileIdentity.h"
#include "Json.h"
#include "OutputTag.h"
#include "PlayerFactory.h"
#include "SourceFile.h"

namespace fs = std::filesystem;

namespace {

std::string SameFileReason(const std::string& output)
{
    return "refused to write \"" + output + "\": it is the source file; choose another output";
}

// SaveSegment says only that it refused; find the likely reason for the user.
std::string RefusalReason(const TCliArgs& args)
{
    std::error_code ec;
    if (!fs::exists(args.File, ec))
        return "\"" + args.File + "\" is gone since it was analysed";
    if (IsSameExistingFile(args.File, args.Output))
        return SameFileReason(args.Output);
    std::string cannot = "cannot create \"" + args.Output + "\": ";
    if (args.Output.back() == '/' || fs::is_directory(args.Output, ec))
        return cannot + "it names a folder";
    // Through a symbolic link the engine writes the file the link points to.
    fs::path target = args.Output;
    if (fs::is_symlink(target, ec))
        target = fs::weakly_canonical(target, ec);
    if (fs::exists(target, ec)) {
        if (!fs::is_regular_file(target, ec))
            return cannot + "it exists and is not a regular file";
        if (access(target.c_str(), W_OK) != 0)
            return cannot + std::strerror(errno);
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    if (!fs::is_directory(folder, ec))
        return cannot + "no folder \"" + folder.string() + "\"";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return cannot + std::strerror(errno);
    return cannot + "the engine refused it";
}

} // namespace

int RunCut(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    // Only a cut to the end of the file needs the playing length.
    TWrenMP3 engine(args.End ? MakeLengthlessPlayer() : MakeMediaPlayer());
    if (std::string reason = AnalyseInto(engine, args.File); !reason.empty()) {
        err << "tessary-cut: " << reason << '\n';
        return 1;
    }
    const TMp3DataInfo& info = engine.DataInfo;
    if (!info.Valid) {
        err << "tessary-cut: " << NotMp3Reason(args.File) << '\n';
        return 1;
    }
    // Never even open the source for writing, however the output is spelled.
    if (IsSameExistingFile(args.File, args.Output)) {
        err << "tessary-cut: " << SameFileReason(args.Output) << '\n';
        return 1;
    }
    std::int64_t start = args.Start.value_or(0);
    std::int64_t end = args.End.value_or(std::max(info.Duration, start));
    constexpr std::int64_t maxMs = std::numeric_limits<std::int32_t>::max();
    end = std::min(end, maxMs);

    TID3v1Tag tag = OutputTag(info, args.NoTag, args.Tag);
    std::int64_t bytes = 0;
    std::int64_t duration = 0;
    if (!engine.SaveSegment(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end),
                            args.Output, tag, bytes, duration)) {
        err << "tessary-cut: " << RefusalReason(args) << '\n';
        return 1;
    }
    if (bytes == 0)
        err << "tessary-cut: warning: no audio frame lies in that range; \"" << args.Output
            << "\" holds " << (HasTagHeader(tag) ? "only the tag" : "nothing") << '\n';
    out << TJsonObject()
               .String("output", args.Output)
               .Int("bytes", bytes)
               .Int("durationMs", duration)
               .Text()
        << '\n';
    return 0;
}
