#pragma once
#include <QString>

// The built-in texts are written as UTF-8 in their source files, the platform's own encoding.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }
