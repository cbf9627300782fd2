#pragma once
#include <QString>

// Whether two paths name one file: the same device and inode when both exist (so links and
// other spellings of the path are caught), else equal absolute paths, letter case counting.
bool IsSameFile(const QString& a, const QString& b);
