/*
 * Escapes control characters and bytes that are not valid UTF-8. PrintableText runs the shared
 * loop, AppendPrintable, once over a whole string. TPrintableStream feeds its writes through a
 * streambuf that escapes what has arrived and holds back a UTF-8 sequence cut short at the end
 * until its other bytes come, or until a sync or the destructor forces it out.
 */
#include "PrintableText.h"

#include <cstdio>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// How many bytes the sequence that c starts declares; 0 for a byte no sequence starts with.
std::size_t DeclaredLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would pass
    // U+10FFFF, so they declare no length.
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

void AppendEscape(std::string& out, const char* form, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, form, value);
    out += text;
}

// Appends text with the escapes; returns how many bytes it took: all of them when final,
// else all but a UTF-8 sequence cut short at the end, which waits for its other bytes.
std::size_t AppendPrintable(std::string& out, std::string_view text, bool keepLineEnds, bool final)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Controls are handled before UTF-8, and only the stream (keepLineEnds) lets LF and tab
        // through as they are.
        if (c < 0x20 || c == 0x7F) {
            if (keepLineEnds && (c == '\n' || c == '\t'))
                out += static_cast<char>(c);
            else
                AppendEscape(out, "\\x%02x", c);
            ++i;
            continue;
        }
        const std::size_t n = Utf8SequenceLength(text.substr(i));
        if (n == 0) {
            const std::size_t declared = DeclaredLength(c);
            // A tail waits only when its declared length runs past the text and each byte after
            // the lead is a continuation: E2 82 at the end waits for one more byte, but E2 41
            // escapes the E2 at once.
            bool cutShort = !final && declared > text.size() - i;
            for (std::size_t k = i + 1; cutShort && k < text.size(); ++k)
                cutShort = IsContinuation(static_cast<unsigned char>(text[k]));
            if (cutShort)
                return i;
            AppendEscape(out, "\\x%02x", c);
            ++i;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendEscape(out, "\\u%04x", static_cast<unsigned char>(text[i + 1])); // U+0080..U+009F
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return i;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view s)
{
    if (s.empty())
        return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const std::size_t n = DeclaredLength(byte(0));
    if (n == 0 || n > s.size())
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    const unsigned char b0 = byte(0), b1 = n > 1 ? byte(1) : 0;
    // These reject overlong three- and four-byte forms (E0 below A0, F0 below 90), surrogates (ED
    // above 9F) and code points past U+10FFFF (F4 above 8F).
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90)
        || (b0 == 0xF4 && b1 > 0x8F))
        return 0;
    return n;
}

std::string PrintableText(std::string_view text)
{
    std::string out;
    AppendPrintable(out, text, false, true);
    return out;
}

TPrintableStream::TPrintableStream(std::ostream& to)
    : std::ostream(nullptr)
    , FBuffer(to)
{
    // The base is built with no buffer because FBuffer is built only after the base; it is
    // attached here, once it exists.
    rdbuf(&FBuffer);
}

// Forces out every pending byte, escaping an incomplete tail, but does not flush the target
// stream.
TPrintableStream::~TPrintableStream() { FBuffer.Drain(true); }

void TPrintableStream::TBuffer::Drain(bool all)
{
    std::string out;
    const std::size_t took = AppendPrintable(out, FPending, true, all);
    // Only the bytes taken are erased, so a held-back partial sequence stays for the next write.
    FPending.erase(0, took);
    FTo << out;
}

TPrintableStream::TBuffer::int_type TPrintableStream::TBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    FPending += traits_type::to_char_type(c);
    Drain(false);
    return c;
}

std::streamsize TPrintableStream::TBuffer::xsputn(const char* s, std::streamsize n)
{
    FPending.append(s, static_cast<std::size_t>(n));
    Drain(false);
    return n;
}

int TPrintableStream::TBuffer::sync()
{
    // A flush on this stream escapes even an incomplete sequence and then flushes the target.
    Drain(true);
    FTo.flush();
    return 0;
}
