// The walk: analyse arbitrary bytes, then save a segment chosen by the first input
// bytes. The source must stay as it was, the output must hold exactly what the save
// reports, and nothing but the output may be left behind.
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>

#include "FrameCensus.h"
#include "FuzzSupport.h"
#include "WrenMp3.h"

namespace {

std::int32_t ReadMs(const std::uint8_t* p)
{
    // Up to about 65 s in ms steps, plus a few far-off values to reach the extremes.
    std::uint32_t v = (std::uint32_t{p[0]} << 8) | p[1];
    if (v == 0xFFFF)
        return INT32_MAX;
    return static_cast<std::int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::int32_t start = ReadMs(data);
    const std::int32_t end = ReadMs(data + 2);
    const bool withTag = data[4] & 1;
    data += 5;
    size -= 5;

    static const std::string source = ScratchFile("source.mp3");
    static const std::string output = ScratchFile("output.mp3");
    WriteFile(source, data, size);
    std::filesystem::remove(output);

    TWrenMP3 engine(std::make_unique<TSilentPlayer>());
    try {
        engine.AnalyseFile(source);
    } catch (const EMp3Error&) {
        return 0;
    }
    // The census walks the same frames as the cut.
    const TFrameCensus census = CountFrames(engine.DataInfo);
    FUZZ_CHECK(census.AudioBytes <= static_cast<std::int64_t>(size));
    TID3v1Tag tag{};
    if (withTag) {
        std::memcpy(tag.Header, "TAG", 3);
        tag.Track = 5;
        tag.Genre = 255;
    }
    std::int64_t bytes = -1, duration = -1;
    bool saved = false;
    try {
        saved = engine.SaveSegment(start, end, output, tag, bytes, duration);
    } catch (const EMp3Error&) {
        // A failed save leaves no output.
        FUZZ_CHECK(!std::filesystem::exists(output));
    }
    FUZZ_CHECK(ReadFile(source) == std::string(reinterpret_cast<const char*>(data), size));
    if (saved) {
        FUZZ_CHECK(bytes >= 0 && duration >= 0);
        FUZZ_CHECK(bytes <= static_cast<std::int64_t>(size));
        std::int64_t expected = bytes + (withTag ? 128 : 0);
        FUZZ_CHECK(static_cast<std::int64_t>(std::filesystem::file_size(output)) == expected);
        if (bytes > 0)
            FUZZ_CHECK(static_cast<unsigned char>(ReadFile(output)[0]) == 0xFF);
    } else {
        FUZZ_CHECK(bytes == -1 && duration == -1);
        FUZZ_CHECK(!engine.DataInfo.Valid);
    }
    // No temporary file may be left beside the output.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(ScratchDir()))
        entries += e.path() != source && e.path() != output;
    FUZZ_CHECK(entries == 0);
    return 0;
}
