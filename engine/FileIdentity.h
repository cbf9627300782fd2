#pragma once
#include <string>

// True when both paths exist and name one file (same device and inode), however they are
// spelled: another path form, a symbolic link or a hard link.
bool IsSameExistingFile(const std::string& a, const std::string& b);
