// The join: analyse arbitrary bytes, then join two or three ranges picked by the first
// input bytes, exactly or on frame boundaries, with or without tags. Ranges that cannot be
// joined are refused before anything is written; a join leaves the source as it was and
// writes a file whose analysis finds the tags and the playing length the join reported;
// nothing but the output is left behind.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "AnalysedCensus.h"
#include "FuzzSupport.h"
#include "JoinRequest.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"

namespace {

constexpr std::size_t HeadBytes = 13; // flags and six 16-bit points

// The longest frame lasts 1152 samples at 8 kHz.
constexpr TMilliseconds LongestFrameMs = 144;

std::uint16_t Point(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// Flags: bit 0 exact, bit 1 three ranges, bit 2 the ID3v1 tag, bit 3 the ID3v2 tag, bit 4
// a title edited, bit 5 the last range open to the end, bit 6 the points as milliseconds in
// the order given (mostly ranges the join refuses); else shares of the file's length, sorted.
std::vector<TTimeRange> Ranges(std::uint8_t flags, const std::uint8_t* points, TMilliseconds duration)
{
    const std::size_t count = flags & 2 ? 3 : 2;
    std::vector<TMilliseconds> at;
    for (std::size_t k = 0; k < 2 * count; ++k) {
        const std::uint16_t v = Point(points + 2 * k);
        at.push_back(flags & 64 ? TMilliseconds{v} : duration * v / 65536);
    }
    if (!(flags & 64))
        std::sort(at.begin(), at.end());
    std::vector<TTimeRange> ranges;
    for (std::size_t k = 0; k < count; ++k)
        ranges.push_back({at[2 * k], at[2 * k + 1]});
    if (flags & 32)
        ranges.back().End.reset();
    return ranges;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HeadBytes)
        return 0;
    const std::uint8_t flags = data[0];
    const std::uint8_t* points = data + 1;
    data += HeadBytes;
    size -= HeadBytes;

    static const std::string source = ScratchFile("source.mp3");
    static const std::string output = ScratchFile("joined.mp3");
    WriteFile(source, data, size);
    std::filesystem::remove(output);

    TMp3Analysis analysis;
    TId3v2Source id3v2;
    try {
        analysis = AnalyseMp3File(source);
        id3v2 = TId3v2Source::FromFile(source);
    } catch (const EMp3Error&) {
        return 0;
    }
    TCutRequest request;
    request.Source = source;
    request.Output = output;
    request.Mode = flags & 1 ? TCutMode::Exact : TCutMode::Plain;
    request.Ranges = Ranges(flags, points, analysis.DurationMs);
    request.Tags.ID3v1 = flags & 4;
    request.Tags.Id3v2 = flags & 8;
    if (flags & 16)
        request.Tags.Values.Title = "Joined 连接";
    const std::string fault = JoinRangesFault(request.Ranges, analysis.DurationMs);
    const bool oneFormat = CountFrames(analysis).OneFormat;

    TJoinOutcome join;
    bool failed = false;
    try {
        join = CarryOutJoin(request, analysis, id3v2);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!fault.empty() && analysis.Valid && analysis.HoldsAudio());
        failed = true;
    } catch (const EMp3Error&) {
        failed = true;
    }
    FUZZ_CHECK(ReadFile(source) == std::string(reinterpret_cast<const char*>(data), size));
    const TSaveResult& saved = join.Cut.Saved;
    if (failed) {
        FUZZ_CHECK(!std::filesystem::exists(output));
    } else if (!saved.Saved()) {
        // The only refusals a fresh analysis of a file beside a free output can get (and a
        // join that keeps no frame).
        FUZZ_CHECK((saved.Refusal == TSaveRefusal::NoValidFile && !analysis.Valid)
                   || (saved.Refusal == TSaveRefusal::NoAudio && analysis.Valid && !analysis.HoldsAudio())
                   || (saved.Refusal == TSaveRefusal::NothingKept && analysis.Valid && fault.empty()));
        FUZZ_CHECK(!std::filesystem::exists(output) && !saved.Reason.empty());
    } else {
        FUZZ_CHECK(fault.empty());
        FUZZ_CHECK(saved.Bytes >= 0 && saved.DurationMs >= 0 && saved.Reason.empty());
        FUZZ_CHECK(join.Seams.size() < request.Ranges.size());
        for (std::size_t k = 0; k < join.Seams.size(); ++k)
            FUZZ_CHECK(join.Seams[k].AtMs >= (k > 0 ? join.Seams[k - 1].AtMs : 0)
                       && join.Seams[k].AtMs <= saved.DurationMs && join.Seams[k].ReencodedFrames >= 0);
        const std::int64_t written = static_cast<std::int64_t>(std::filesystem::file_size(output));
        FUZZ_CHECK(written == saved.Bytes + (join.Cut.ID3v1 ? 128 : 0));

        // About the kept time: each range gains or loses at most a frame where it is held to
        // the frame grid, and frames that run to the end may outlast the gapless length by
        // the delay and padding it leaves out.
        TMilliseconds kept = 0;
        for (const TTimeRange& r : request.Ranges)
            kept += std::min(r.End.value_or(analysis.DurationMs), analysis.DurationMs) - r.Start;
        const TGaplessTimeline& timeline = analysis.Timeline;
        const TMilliseconds trimmed = timeline.SampleRate > 0
            ? (std::int64_t{timeline.EncoderDelay} + timeline.EncoderPadding + DecoderDelay + timeline.SamplesPerFrame)
                * 1000 / timeline.SampleRate
            : 0;
        const TMilliseconds slack = static_cast<TMilliseconds>(request.Ranges.size()) * LongestFrameMs + trimmed + 1;
        FUZZ_CHECK(saved.DurationMs <= kept + slack && saved.DurationMs >= kept - slack);

        // What the join wrote, analysed anew: its tags, and the playing length it reported.
        const TMp3Analysis joined = AnalyseMp3File(output);
        FUZZ_CHECK(joined.FileSize == written);
        // Audio data may hold anything: "TAG" 128 bytes before the end or "APETAGEX" 32
        // bytes before it, which readers take for a tag, or, in a frame that carries main
        // data laid anew at a seam, "VBRI" 32 bytes after its header, which the walk takes
        // for an encoder's header frame. Then the length read is no measure of the join.
        const bool falseTag = joined.Valid
            && (joined.APESize > 0 || (joined.HasID3v1Tag() && !join.Cut.ID3v1)
                || CountFrames(joined).InfoFrames > (joined.XingHeader ? 1 : 0));
        if (joined.Valid && !falseTag) {
            FUZZ_CHECK(joined.ID3v1Size == (join.Cut.ID3v1 ? 128 : 0));
            FUZZ_CHECK((joined.ID3v2Size > 0) == join.Cut.Id3v2);
        }
        // Frames of one format read back as the join wrote them. Where the format changes,
        // a frame or two that the source's walk took in step may stand alone in the join
        // before a frame that does not agree with them; a reader takes them for junk, and
        // may find false headers in their data: there the length read is no measure either.
        if (oneFormat && !falseTag) {
            FUZZ_CHECK(joined.Valid || saved.DurationMs == 0);
            FUZZ_CHECK(joined.DurationMs >= saved.DurationMs && joined.DurationMs <= saved.DurationMs + 1);
        }
    }
    std::filesystem::remove(output);
    // No temporary file may be left beside the output.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(ScratchDir()))
        entries += e.path() != source;
    FUZZ_CHECK(entries == 0);
    return 0;
}
