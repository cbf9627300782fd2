/*
 * Parses a 32-bit integer with an optional sign and a "$", "x" or "0x" hex prefix. It sums the
 * digits in 64 bits so that overflow is caught digit by digit, then maps hex patterns above the
 * int32 range onto negative values.
 */
#include "PlatformInt.h"

#include <limits>

namespace {

int DigitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Letters are read for any base, so the comparison with base is what rejects them in decimal:
    // 'a' gives 10, which is not below 10.
    return v < base ? v : -1;
}

} // namespace

std::optional<std::int32_t> ReadPlatformInt(std::string_view text, bool allowHex)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // The sign comes before the prefix, so "-$10" reads as -16 and "$-10" gives nothing.
    if (allowHex && i < text.size()) {
        if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
            base = 16;
            ++i;
        } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
    }
    // Empty text, a lone sign or a prefix with no digits gives nothing.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = DigitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        // The bound is the unsigned 32-bit maximum so that hex can spell every bit pattern;
        // checking after each digit also keeps value * base within 64 bits.
        if (value > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Hexadecimal texts may spell the full 32-bit pattern; decimal ones must fit.
    if (base == 16 && value > std::numeric_limits<std::int32_t>::max())
        value -= std::int64_t{1} << 32;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
