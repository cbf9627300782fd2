#pragma once
#include <string>
#include <vector>

// A fresh private folder for one test's files, removed with everything in it at the end.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    std::string Path(const std::string& name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};

// Names of the entries of a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
