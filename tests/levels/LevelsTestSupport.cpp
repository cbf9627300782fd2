/*
 * Reads a fixture file, indexes its MPEG frames by walking header to header, and decodes runs of
 * audio frames with libmpg123 into interleaved floats. The tests use it in order: Of loads and
 * indexes, Frame hands out a pointer into Bytes so gain can be stepped in place, and Audio then
 * DecodeFloat turn the edited bytes into samples. A leading info frame is indexed but kept out of
 * Audio by AudioFrom. BlockEnergy sums squared samples over a span of sample frames, so two
 * decodes can be compared block by block.
 */
#include "LevelsTestSupport.h"

#include <mpg123.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

TFrameBytes TFrameBytes::Of(const std::string& fixture)
{
    TFrameBytes f;
    std::ifstream in(std::string(TESSARY_FIXTURES) + "/" + fixture, std::ios::binary);
    f.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The walk stops at the first invalid header or at a frame that would run past the end of the
    // file, so any trailing bytes are never indexed.
    for (std::size_t at = 0; at + 4 <= f.Bytes.size();) {
        const TFrameHeader header = TFrameHeader::Decode(f.Bytes.data() + at);
        if (!header.Valid || at + static_cast<std::size_t>(header.FrameLength) > f.Bytes.size())
            break;
        // Only the very first frame can be taken as the info frame; First then records the header
        // of the frame at AudioFrom, whether that is index 0 or 1.
        if (f.Starts.empty() && IsInfoFrame(header, f.Bytes.data() + at, f.Bytes.size() - at))
            f.AudioFrom = 1;
        else if (f.Starts.size() == f.AudioFrom)
            f.First = header;
        f.Starts.push_back(at);
        at += static_cast<std::size_t>(header.FrameLength);
    }
    // A file whose only frame is the info frame counts as having none.
    if (f.Starts.size() <= f.AudioFrom)
        throw std::runtime_error("no frames in " + fixture);
    return f;
}

std::size_t TFrameBytes::Length(std::size_t frame) const
{
    return static_cast<std::size_t>(TFrameHeader::Decode(Bytes.data() + Starts[frame]).FrameLength);
}

std::vector<std::uint8_t> TFrameBytes::Audio() const
{
    // The slice runs from the first audio frame to the end of the last indexed frame, leaving out
    // the info frame and anything the walk stopped before.
    const std::size_t last = Starts.back() + Length(Starts.size() - 1);
    return {Bytes.begin() + static_cast<std::ptrdiff_t>(Starts[AudioFrom]),
            Bytes.begin() + static_cast<std::ptrdiff_t>(last)};
}

TDecoded DecodeFloat(const std::vector<std::uint8_t>& audio)
{
    TDecoded decoded;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Gapless trimming is turned off so that the decode holds every sample of every frame, which
    // lets the tests index it with the timeline's RawStart offsets.
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    const TFrameHeader first = TFrameHeader::Decode(audio.data());
    decoded.Channels = first.Mono ? 1 : 2;
    decoded.Rate = first.SampleRate;
    // Only 32-bit float output at the first frame's rate and channel count is allowed, so the
    // buffer can be read as floats below.
    mpg123_format_none(handle);
    mpg123_format(handle, decoded.Rate, decoded.Channels, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(handle);
    mpg123_feed(handle, audio.data(), audio.size());
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t got = 0;
        const int result = mpg123_read(handle, buffer.data(), buffer.size(), &got);
        const auto* samples = reinterpret_cast<const float*>(buffer.data());
        decoded.Samples.insert(decoded.Samples.end(), samples, samples + got / sizeof(float));
        // MPG123_NEW_FORMAT comes before the first data and OK comes with bytes, so both read
        // again; any other result ends the loop.
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && got > 0))
            continue;
        break; // MPG123_NEED_MORE: all fed bytes decoded
    }
    mpg123_delete(handle);
    return decoded;
}

double BlockEnergy(const TDecoded& decoded, std::size_t from, std::size_t count)
{
    double energy = 0.0;
    const auto channels = static_cast<std::size_t>(decoded.Channels);
    // The bound on Samples.size() lets a block that runs past the end count only the samples that
    // exist.
    for (std::size_t i = from * channels; i < (from + count) * channels && i < decoded.Samples.size(); ++i)
        energy += static_cast<double>(decoded.Samples[i]) * decoded.Samples[i];
    return energy;
}
