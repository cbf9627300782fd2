#pragma once
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Length of the valid UTF-8 sequence at the start of text, or 0 when there is none (overlong
// forms, surrogates and code points past U+10FFFF are not UTF-8).
std::size_t Utf8SequenceLength(std::string_view text);

// A text that came from a file (a cue line, a tag text, a file name), safe to put before a
// terminal or in the window: every control character is written as an escape (ESC as the
// four characters \x1b, a C1 control such as U+009B as \u009b), and every byte that is not
// part of valid UTF-8 as \xNN. Line ends and tabs are controls too; backslashes stay.
std::string PrintableText(std::string_view text);

// A stream that writes what it is given to another with PrintableText's escapes, but for the
// line ends (LF) and tabs of the program's own messages. For error output that quotes texts
// from files; a UTF-8 character split over two writes is kept whole.
class TPrintableStream : public std::ostream {
public:
    explicit TPrintableStream(std::ostream& to);
    ~TPrintableStream() override;

private:
    class TBuffer : public std::streambuf {
    public:
        explicit TBuffer(std::ostream& to) : FTo(to) {}
        void Drain(bool all);

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        std::ostream& FTo;
        std::string FPending;
    };
    TBuffer FBuffer;
};
