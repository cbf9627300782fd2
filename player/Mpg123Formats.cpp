/*
 * Limits what libmpg123 may output: every rate it lists, or only the stream's first rate, each in
 * one channel setting and the chosen encoding. Both setters clear every allowed format first, so
 * only what they add stays allowed.
 */
#include "Mpg123Formats.h"

#include <mpg123.h>

#include <algorithm>

namespace {

struct TRates {
    const long* First = nullptr;
    const long* End = nullptr;
};

// Wraps libmpg123's own rate list as a pointer range, which the format loop and the lookup below
// both walk.
TRates Rates()
{
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    return {rates, rates + count};
}

int EncodingOf(TSampleFormat format)
{
    return format == TSampleFormat::Float32 ? MPG123_ENC_FLOAT_32 : MPG123_ENC_SIGNED_16;
}

} // namespace

void AllowEveryRate(mpg123_handle* handle, int channels, TSampleFormat format)
{
    mpg123_format_none(handle);
    const TRates rates = Rates();
    for (const long* rate = rates.First; rate != rates.End; ++rate)
        mpg123_format(handle, *rate, channels, EncodingOf(format));
}

void KeepRate(mpg123_handle* handle, long rate, int channels, TSampleFormat format)
{
    // Clearing first drops every other rate, so a later change of rate finds no allowed format.
    mpg123_format_none(handle);
    mpg123_format(handle, rate, channels, EncodingOf(format));
}

bool IsOutputRate(long rate)
{
    const TRates rates = Rates();
    return std::find(rates.First, rates.End, rate) != rates.End;
}
