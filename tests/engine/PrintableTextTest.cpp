#include <gtest/gtest.h>

#include <sstream>

#include "PrintableText.h"

namespace {

TEST(PrintableText, ControlsAndBrokenBytesAreEscapedTheRestStays)
{
    struct TCase {
        std::string Text, Printed;
    };
    const TCase cases[] = {
        {"plain text, \xE4\xB8\xAD\xE6\x96\x87 and \\ stay", "plain text, \xE4\xB8\xAD\xE6\x96\x87 and \\ stay"},
        {"X\x1b]0;pwned\a\x1b[2J", "X\\x1b]0;pwned\\x07\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\r\nend\ttab\x7f", "line\\x0d\\x0aend\\x09tab\\x7f"},
        {"\xC2\x9B" "31m", "\\u009b31m"},          // C1 CSI
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},          // U+00A0 is no control
        {"\xFF\xFB\x90", "\\xff\\xfb\\x90"},         // an MP3 frame's header
        {"\xE4\xB8", "\\xe4\\xb8"},                 // cut short
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},         // a surrogate
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PrintableText(c.Text), c.Printed) << c.Printed;
}

TEST(PrintableText, StreamKeepsItsOwnLineEndsAndCharactersSplitOverWrites)
{
    std::ostringstream terminal;
    {
        TPrintableStream err(terminal);
        err << "tool: \"" << "a\x1b[2J" << "\"\n\t" << "\xE4\xB8";
        err << "\xAD" << '\r' << "\xE4" << std::flush;
        EXPECT_EQ(terminal.str(), "tool: \"a\\x1b[2J\"\n\t\xE4\xB8\xAD\\x0d\\xe4");
        err << "\xFF";
    }
    EXPECT_EQ(terminal.str(), "tool: \"a\\x1b[2J\"\n\t\xE4\xB8\xAD\\x0d\\xe4\\xff");
}

} // namespace
