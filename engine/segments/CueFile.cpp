/*
 * Reads a cue sheet file, at most MaxCueBytes long, into a parsed sheet, or into a TCueFile that
 * holds the worded error and the fault's facts with the path set. Also writes sheet text through
 * TSafeOutput, which is committed only once all of it is written.
 */
#include "CueFile.h"

#include <cerrno>
#include <fstream>

#include "FileIdentity.h"
#include "SafeOutput.h"

namespace {
// A cue sheet longer than this is no cue sheet (a few hundred tracks take some kilobytes).
constexpr std::streamsize MaxCueBytes = 1 << 20;

TCueFile Refused(TCueFault fault, const std::string& path)
{
    TCueFile out;
    fault.Path = path;
    out.Error = CueFaultText(fault);
    out.Fault = std::move(fault);
    return out;
}

TCueFile CannotRead(const std::string& path, int err)
{
    TCueFault fault;
    fault.Kind = TCueFaultKind::CannotRead;
    fault.SystemError = err;
    return Refused(fault, path);
}
} // namespace

TCueFile ReadCueFile(const std::string& path)
{
    TCueFile out;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CannotRead(path, errno);
    // Asks for one byte more than the cap, so a file that is too large shows up without the whole
    // of it being read.
    std::string bytes(static_cast<std::size_t>(MaxCueBytes) + 1, '\0');
    in.read(bytes.data(), MaxCueBytes + 1);
    if (in.bad())
        return CannotRead(path, errno);
    // gcount gives the bytes actually read: a short file sets eof and fail but not bad, which is
    // the normal case here.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > static_cast<std::size_t>(MaxCueBytes)) {
        TCueFault fault;
        fault.Kind = TCueFaultKind::TooLarge;
        return Refused(fault, path);
    }
    TCueParse parse = ParseCueSheet(bytes);
    if (!parse.Sheet)
        return Refused(parse.Fault, path);
    out.Sheet = std::move(parse.Sheet);
    return out;
}

TSaveResult WriteCueFile(const std::string& path, const std::string& text, const std::string& source)
{
    const TFileIdentity own = IdentityOf(source);
    TSafeOutput output;
    // The source's device and inode go to Create so that the sheet never lands on the source,
    // however its path is spelled; an identity with Size below 0 passes inode 0.
    TSaveResult result = output.Create(path, own.Device, own.Size >= 0 ? own.Inode : 0);
    if (!result.Saved())
        return result;
    output.Write(text.data(), text.size());
    output.Commit();
    result.Bytes = static_cast<std::int64_t>(text.size());
    return result;
}
