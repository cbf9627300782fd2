// The player's open over arbitrary bytes: libmpg123 reading the audio stream through our
// reader. Never crashes; what it opens of a stream of one format lasts no longer than the
// frames the census counts, and a seek anywhere and a read from there stay within it.
#include "AnalysedCensus.h"
#include "FuzzSupport.h"
#include "Mp3Analysis.h"
#include "Mp3Error.h"
#include "Mpg123Decoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = ScratchFile("player.mp3");
    WriteFile(path, data, size);
    TMp3Analysis analysis;
    try {
        analysis = AnalyseMp3File(path);
    } catch (const EMp3Error&) {
        return 0;
    }
    try {
        TMpg123Decoder decoder(path);
        FUZZ_CHECK(analysis.Valid && analysis.HoldsAudio());
        const std::int64_t total = decoder.TotalSamples();
        FUZZ_CHECK(total > 0 && decoder.Rate() > 0);
        // The player decodes every audio frame, delay and padding included, and no more. Across
        // a change of format libmpg123 counts frames its own way (of the first frame's
        // length), so there only the bounds of the reads below hold.
        const TFrameCensus census = CountFrames(analysis);
        if (census.OneFormat)
            FUZZ_CHECK(total * 1000 / decoder.Rate() <= census.WholeMsRoundedUp());
        std::vector<std::int16_t> samples(2 * 1024);
        for (std::int64_t at : {std::int64_t{0}, total / 2, total - 1}) {
            if (decoder.Seek(at))
                FUZZ_CHECK(decoder.Read(samples.data(), 1024) <= static_cast<std::size_t>(total - at));
        }
    } catch (const EMp3Error&) {
        // A file without audio, or one libmpg123 cannot take: an error, not a crash.
    }
    return 0;
}
