/*
 * Writes JSON text by hand. JsonString escapes a string and keeps the output valid UTF-8, and
 * TJsonObject appends each member to one growing text that Text closes. Path adds a
 * percent-encoded copy of any name that is not UTF-8, so its exact bytes can be recovered.
 */
#include "Json.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    auto cont = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    // s must not be empty, because byte(0) is read before any size check; both callers pass a
    // suffix starting at an index below the size.
    unsigned char b0 = byte(0);
    if (b0 < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        // After E0, a second byte below A0 would be an overlong form; after ED, a second byte of
        // A0 or above would encode a surrogate.
        if ((b0 == 0xE0 && byte(1) < 0xA0) || (b0 == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        // After F0, a second byte below 90 would be overlong; after F4, a second byte above 8F
        // would pass U+10FFFF.
        if ((b0 == 0xF0 && byte(1) < 0x90) || (b0 == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text.substr(i));
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string PercentEncoded(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            // For example, a space (0x20) becomes "%20": high nibble 2, low nibble 0.
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

} // namespace

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8SequenceLength(text.substr(i));
            if (n == 0) {
                // An invalid byte becomes U+FFFD and only that one byte is skipped, so the next
                // byte is tried as a fresh start.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

TJsonObject& TJsonObject::Key(std::string_view key)
{
    // FText is only "{" before the first member, so any longer text needs a comma first.
    if (FText.size() > 1)
        FText += ", ";
    FText += JsonString(key);
    FText += ": ";
    return *this;
}

TJsonObject& TJsonObject::String(std::string_view key, std::string_view value)
{
    Key(key).FText += JsonString(value);
    return *this;
}

TJsonObject& TJsonObject::Path(std::string_view key, std::string_view path)
{
    String(key, path);
    if (!IsUtf8(path))
        String(std::string(key) + "Bytes", PercentEncoded(path));
    return *this;
}

TJsonObject& TJsonObject::Int(std::string_view key, std::int64_t value)
{
    Key(key).FText += std::to_string(value);
    return *this;
}

TJsonObject& TJsonObject::Number(std::string_view key, double value)
{
    Key(key);
    if (!std::isfinite(value)) {
        FText += "null";
        return *this;
    }
    // Shortest form that reads back: 1, 2, 2.5 rather than 1.000000.
    char buf[32];
    // For example, 2.5 first reads back exactly at precision 2 ("2.5"), and 0.1 at precision 1.
    // Seventeen significant digits always round-trip a double, and buf keeps the last form
    // written.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value)
            break;
    }
    FText += buf;
    return *this;
}

TJsonObject& TJsonObject::Bool(std::string_view key, bool value)
{
    Key(key).FText += value ? "true" : "false";
    return *this;
}

TJsonObject& TJsonObject::Null(std::string_view key)
{
    Key(key).FText += "null";
    return *this;
}

TJsonObject& TJsonObject::Raw(std::string_view key, std::string_view json)
{
    Key(key).FText += json;
    return *this;
}
