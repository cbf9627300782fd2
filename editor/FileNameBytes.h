#pragma once
#include <QString>
#include <string>

// File names on Linux are bytes and need not be UTF-8 (names from archives made on other
// systems are often GBK). Qt 6 reads them as UTF-8 and loses every byte that is not, so the
// window holds a name as text in which each such byte stands as one lone surrogate
// (U+DC80..U+DCFF), and gives the engine back the very bytes. Valid UTF-8 reads as itself.
QString FileNameText(const std::string& bytes);
std::string FileNameBytes(const QString& text);
