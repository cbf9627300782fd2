#include "ScratchDir.h"

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

TScratchFolder::TScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    FPath = pattern;
}

TScratchFolder::~TScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}
