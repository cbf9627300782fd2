/*
 * Creates a uniquely named temporary folder for each instance and deletes it recursively when the
 * instance is destroyed. Folder listings come back sorted because directory iteration order is
 * unspecified.
 */
#include "ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

TScratchFolder::TScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the buffer, so FPath gets the name of the folder that was
    // actually created.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    FPath = pattern;
}

TScratchFolder::~TScratchFolder()
{
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, so nothing escapes the
    // destructor.
    std::filesystem::remove_all(FPath, ec);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
