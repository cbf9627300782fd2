#pragma once
#include <string>
#include <string_view>

// A text file's bytes as UTF-8, for texts that declare no encoding (cue sheets): a UTF-8 or
// UTF-16 byte order mark is taken and dropped; bytes that are valid UTF-8 stay as they are;
// else each line (ending in CR, LF or CRLF) that is valid UTF-8 stays and the others are
// read as GBK, the legacy code page of the program's other texts.
std::string SheetTextToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view text);
