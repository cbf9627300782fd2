/*
 * Converts raw file-name bytes to a QString and back without loss. FileNameText walks the bytes
 * with Utf8At, turning each valid UTF-8 sequence into its code point and each byte that starts
 * none into the lone surrogate EscapeBase + byte. FileNameBytes reverses this: well-formed
 * characters go out through AppendUtf8, and escape units become their single byte again. Because
 * escapes cover only bytes 0x80..0xFF and Utf8At rejects surrogates, a byte string passed through
 * FileNameText and then FileNameBytes comes back unchanged.
 */
#include "FileNameBytes.h"

namespace {

constexpr char16_t EscapeBase = 0xDC00; // a lone byte b >= 0x80 stands as EscapeBase + b

// The code point of the valid UTF-8 sequence at bytes[at], and its length; length 0 when
// none starts there (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point beyond U+10FFFF).
std::pair<char32_t, std::size_t> Utf8At(const std::string& bytes, std::size_t at)
{
    // The helper does not check bounds; the loop reads past the lead byte only after the length
    // check below.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = b(0);
    std::size_t length = 0;
    char32_t code = 0;
    // ASCII is always a complete one-byte sequence, so bytes below 0x80 are never escaped.
    if (lead < 0x80)
        return {lead, 1};
    // 0xC0 and 0xC1 can only begin overlong two-byte forms, and leads from 0xF5 upward would go
    // beyond U+10FFFF, so all of these fall through to the failure case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the name fails here, so its remaining bytes become escapes
    // one by one.
    if (at + length > bytes.size())
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (b(i) & 0x3F);
    }
    // This is the least code point for each length. For example, E0 80 80 decodes to 0, which is
    // below 0x800, so that overlong form is rejected.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejecting U+D800..U+DFFF keeps decoded text from ever producing the units that are reserved
    // for escapes.
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

QString FileNameText(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const auto [code, length] = Utf8At(bytes, at);
        if (length == 0) {
            // Only the offending byte is escaped, and decoding resumes at the next byte: C3 28
            // gives U+DCC3 and then "(".
            text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        const char32_t one[] = {code};
        // fromUcs4 writes a surrogate pair for code points above U+FFFF, which the reverse
        // function joins again.
        text += QString::fromUcs4(one, 1);
        at += length;
    }
    return text;
}

std::string FileNameBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A well-formed pair is one supplementary code point, so both of its units are consumed.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - EscapeBase);
        } else {
            // Any other lone surrogate cannot be written as UTF-8, so it becomes U+FFFD, the bytes
            // EF BF BD.
            AppendUtf8(bytes, QChar::isSurrogate(unit) ? U'\uFFFD' : char32_t{unit});
        }
    }
    return bytes;
}
