/*
 * Builds the text of a file error, `Cannot <verb> file "<path>". <reason>`, with the path made
 * absolute where that works, and wraps it in an EMp3Error that keeps the failure kind, the path
 * and either the errno or the library's words. The errno overloads take their reason from
 * strerror, and VerbOf picks the verb from the failure kind.
 */
#include "FileErrorText.h"

#include <cstring>
#include <filesystem>

std::string FileErrorText(const char* verb, const std::string& path, const std::string& reason)
{
    std::error_code ec;
    std::string shown = std::filesystem::absolute(path, ec).string();
    // When absolute fails, the path is shown as it was given; an empty path is also shown as
    // given, not as whatever absolute makes of it.
    if (ec || path.empty())
        shown = path;
    return std::string("Cannot ") + verb + " file \"" + shown + "\". " + reason;
}

std::string FileErrorText(const char* verb, const std::string& path, int err)
{
    return FileErrorText(verb, path, std::string(std::strerror(err)));
}

namespace {
const char* VerbOf(TMp3Failure kind)
{
    switch (kind) {
    case TMp3Failure::ReadFile: return "read";
    case TMp3Failure::WriteFile: return "write";
    case TMp3Failure::DecodeFile: return "decode";
    // OpenFile, NotRegularFile and every other kind read as "open".
    default: return "open";
    }
}
}

EMp3Error FileError(TMp3Failure kind, const std::string& path, int err)
{
    return EMp3Error(kind, FileErrorText(VerbOf(kind), path, err), path, err);
}

EMp3Error FileError(TMp3Failure kind, const std::string& path, const std::string& reason)
{
    return EMp3Error(kind, FileErrorText(VerbOf(kind), path, reason), path, 0, reason);
}
