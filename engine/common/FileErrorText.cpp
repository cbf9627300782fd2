#include "FileErrorText.h"

#include <cstring>
#include <filesystem>

std::string FileErrorText(const char* verb, const std::string& path, const std::string& reason)
{
    std::error_code ec;
    std::string shown = std::filesystem::absolute(path, ec).string();
    if (ec || path.empty())
        shown = path;
    return std::string("Cannot ") + verb + " file \"" + shown + "\". " + reason;
}

std::string FileErrorText(const char* verb, const std::string& path, int err)
{
    return FileErrorText(verb, path, std::string(std::strerror(err)));
}
