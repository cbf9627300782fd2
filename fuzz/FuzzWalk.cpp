// The walk: analyse arbitrary bytes, then save a segment chosen by the first input
// bytes, plainly or exactly. The source must stay as it was, the output must hold exactly what the save
// reports, and nothing but the output may be left behind.
#include <climits>
#include <cstring>
#include <filesystem>
#include "AnalysedCensus.h"
#include "FrameHeader.h"
#include "FuzzSupport.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "SaveSegment.h"

namespace {

TMilliseconds ReadMs(const std::uint8_t* p)
{
    // Up to about 65 s in ms steps, plus a few far-off values to reach the extremes.
    std::uint32_t v = (std::uint32_t{p[0]} << 8) | p[1];
    if (v == 0xFFFF)
        return INT64_MAX;
    if (v == 0xFFFE)
        return INT64_MIN;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const TMilliseconds start = ReadMs(data);
    const TMilliseconds end = ReadMs(data + 2);
    const bool withTag = data[4] & 1;
    const TCutMode mode = data[4] & 2 ? TCutMode::Exact : TCutMode::Plain;
    data += 5;
    size -= 5;

    static const std::string source = ScratchFile("source.mp3");
    static const std::string output = ScratchFile("output.mp3");
    WriteFile(source, data, size);
    std::filesystem::remove(output);

    TMp3Analysis analysis;
    try {
        analysis = AnalyseMp3File(source);
    } catch (const EMp3Error&) {
        return 0;
    }
    // The census walks the same frames as the cut.
    const TFrameCensus census = CountFrames(analysis);
    FUZZ_CHECK(census.AudioBytes <= static_cast<std::int64_t>(size));
    TID3v1Tag tag{};
    if (withTag) {
        std::memcpy(tag.Header, "TAG", 3);
        tag.Track = 5;
        tag.Genre = 255;
    }
    TSaveResult saved;
    bool failed = false;
    try {
        saved = SaveSegment(analysis, start, end, output, tag, {}, mode);
    } catch (const EMp3Error&) {
        // A failed save leaves no output.
        FUZZ_CHECK(!std::filesystem::exists(output));
        failed = true;
    }
    FUZZ_CHECK(ReadFile(source) == std::string(reinterpret_cast<const char*>(data), size));
    if (!failed && saved.Saved()) {
        FUZZ_CHECK(saved.Bytes >= 0 && saved.DurationMs >= 0 && saved.Reason.empty());
        // An exact cut adds its header frame and, at most, a silent frame before the audio.
        const std::int64_t added = mode == TCutMode::Exact ? 2 * std::int64_t{MaxFrameLength} : 0;
        FUZZ_CHECK(saved.Bytes <= census.AudioBytes + added && saved.DurationMs <= analysis.DurationMs);
        std::int64_t expected = saved.Bytes + (withTag ? 128 : 0);
        FUZZ_CHECK(static_cast<std::int64_t>(std::filesystem::file_size(output)) == expected);
        if (saved.Bytes > 0)
            FUZZ_CHECK(static_cast<unsigned char>(ReadFile(output)[0]) == 0xFF);
    } else if (!failed) {
        // The only refusals a fresh analysis of a file beside a free output can get.
        FUZZ_CHECK((saved.Refusal == TSaveRefusal::NoValidFile && !analysis.Valid)
                   || (saved.Refusal == TSaveRefusal::NoAudio && !analysis.HoldsAudio()));
        FUZZ_CHECK(!std::filesystem::exists(output) && !saved.Reason.empty());
    }
    // No temporary file may be left beside the output.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(ScratchDir()))
        entries += e.path() != source && e.path() != output;
    FUZZ_CHECK(entries == 0);
    return 0;
}
