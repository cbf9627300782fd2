// The analysis over arbitrary bytes: never crashes, and what it calls valid is consistent.
#include "AnalysedCensus.h"
#include "FuzzSupport.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the scratch path is made once and each input overwrites the same file.
    static const std::string path = ScratchFile("source.mp3");
    WriteFile(path, data, size);
    TMp3Analysis info;
    try {
        info = AnalyseMp3File(path);
    } catch (const EMp3Error&) {
        // An EMp3Error is an accepted outcome for any input; only a crash or a failed check stops
        // the fuzzer.
        return 0;
    }
    FUZZ_CHECK(info.FileSize == static_cast<std::int64_t>(size));
    if (info.Valid) {
        FUZZ_CHECK(info.Bitrate > 0 && info.SampleRate > 0 && info.FrameLength > 0);
        FUZZ_CHECK(info.Layer >= 1 && info.Layer <= 3);
        FUZZ_CHECK(info.MpegVersion == 1.0 || info.MpegVersion == 2.0 || info.MpegVersion == 2.5);
        // The ID3v2 size, the zero padding and at least one 4-byte frame header must fit in the
        // file together.
        FUZZ_CHECK(std::int64_t{info.ID3v2Size} + info.ZeroPadding + 4 <= info.FileSize);
        FUZZ_CHECK(info.ID3v1Size == 0 || info.ID3v1Size == 128);
        FUZZ_CHECK(info.APESize == 0 || info.APESize == 32);
        const TFrameCensus census = CountFrames(info);
        // With one format the duration comes from the gapless timeline; otherwise it is the
        // census's length of whole frames, rounded up.
        FUZZ_CHECK(info.DurationMs >= 0
                   && info.DurationMs == (census.OneFormat ? info.Timeline.DurationMs()
                                                           : census.WholeMsRoundedUp()));
        FUZZ_CHECK(info.Timeline.Samples >= 0 && info.Timeline.EncoderDelay <= 4095);
    } else {
        FUZZ_CHECK(info.DurationMs == 0);
    }
    return 0;
}
