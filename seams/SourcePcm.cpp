/*
 * Decodes a stretch of raw samples from a layer 3 source and returns them interleaved, with zeros
 * wherever the stream has no samples. It reads whole frames from the file into one buffer,
 * starting ExactCutLeadFrames before the first wanted frame, and feeds them to a new libmpg123
 * feed decoder. It then copies into the result only the decoded samples whose raw position falls
 * in [first, end). Each Decode call opens its own decoder, so calls share no decoding state. The
 * reader and the frame list are held by reference and must outlive the object.
 */
#include "SourcePcm.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

#include "ExactCut.h"
#include "FileReader.h"
#include "Mp3Error.h"

namespace {

struct THandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

// A feed decoder of the stream's own rate and channels, without gapless trimming.
std::unique_ptr<mpg123_handle, THandleDeleter> OpenFeed(long rate, int channels)
{
    // The function-local static runs mpg123_init once per process; later calls skip it.
    static const int initialised = mpg123_init();
    (void)initialised;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, THandleDeleter> handle(mpg123_new(nullptr, &err));
    if (!handle)
        throw EMp3Error("libmpg123 cannot start a decoder.");
    // With gapless trimming removed, no delay or padding is cut from the output, so frame k's
    // samples always start at raw position k × spf.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_IGNORE_INFOFRAME, 0);
    mpg123_param(handle.get(), MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    // Clearing every format and then allowing only the stream's own rate, channels and signed 16
    // bit stops libmpg123 from converting, so the output bytes can be read directly as int16
    // samples.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle.get()) != MPG123_OK)
        throw EMp3Error("libmpg123 cannot start a decoder.");
    return handle;
}

} // namespace

TSourcePcm::TSourcePcm(TFileReader& source, const TFrameList& frames)
    : FSource(source)
    , FFrames(frames)
    , FChannels(frames.First.Mono ? 1 : 2)
    , FSamplesPerFrame(frames.First.SamplesPerFrame)
{
}

std::vector<std::int16_t> TSourcePcm::Decode(std::int64_t first, std::int64_t end)
{
    const std::int64_t spf = FSamplesPerFrame;
    // For example, with spf 1152, first 2000 and end 5000: firstFrame is 1 and lastFrame is 4. A
    // negative first truncates toward zero and is then clamped to frame 0. An empty range, or one
    // that lies wholly past the last frame, returns the all-zero buffer unchanged.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::max<std::int64_t>(0, end - first) * FChannels), 0);
    const std::int64_t count = FFrames.Count();
    const std::int64_t lastFrame = std::min(count - 1, (end - 1) / spf);
    const std::int64_t firstFrame = std::max<std::int64_t>(0, first / spf);
    if (end <= first || lastFrame < firstFrame || firstFrame >= count)
        return pcm;
    // The frames before the first wanted one fill the reservoir and settle the filterbank.
    const std::int64_t from = std::max<std::int64_t>(0, firstFrame - ExactCutLeadFrames);
    // One frame more: libmpg123 takes a frame once it sees the next one's header.
    const std::int64_t to = std::min(count - 1, lastFrame + 1);

    auto handle = OpenFeed(FFrames.First.SampleRate, FChannels);
    std::vector<std::uint8_t> bytes;
    for (std::int64_t j = from; j <= to; ++j) {
        const TFramePlace& place = FFrames.Frames[static_cast<std::size_t>(j)];
        const std::size_t at = bytes.size();
        bytes.resize(at + static_cast<std::size_t>(place.Length));
        // A short read means the file shrank after the frame list was built.
        if (FSource.ReadAt(place.Pos, bytes.data() + at, static_cast<std::size_t>(place.Length))
            < static_cast<std::size_t>(place.Length))
            throw EMp3Error("The source file became shorter while it was being cut.");
    }
    // At the end of the stream a copy of the last frame stands in for the next one.
    if (to == lastFrame) {
        // The duplicate only lets libmpg123 release lastFrame; its own output is never copied,
        // because the loop stops once lastFrame is decoded.
        const std::vector<std::uint8_t> last(bytes.end() - FFrames.Frames[static_cast<std::size_t>(to)].Length,
                                             bytes.end());
        bytes.insert(bytes.end(), last.begin(), last.end());
    }
    if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK)
        throw EMp3Error("libmpg123 cannot decode the source around a seam.");

    for (;;) {
        off_t num = 0;
        unsigned char* audio = nullptr;
        size_t n = 0;
        // Any result other than OK or NEW_FORMAT ends the loop, for example when the feed runs
        // out; samples not reached stay zero.
        const int r = mpg123_decode_frame(handle.get(), &num, &audio, &n);
        if (r == MPG123_NEW_FORMAT)
            continue;
        if (r != MPG123_OK)
            break;
        // num counts frames from the start of the feed, so adding from gives the frame's index in
        // the source.
        const std::int64_t frame = from + num;
        const auto* samples = reinterpret_cast<const std::int16_t*>(audio);
        // n is in bytes: halve it for 16-bit samples, then divide by the channel count to get
        // samples per channel.
        const std::int64_t got = static_cast<std::int64_t>(n / 2) / FChannels;
        for (std::int64_t i = 0; i < got; ++i) {
            const std::int64_t raw = frame * spf + i;
            // Samples of the lead frames, and of the frames after the wanted range, fall outside
            // [first, end) and are dropped.
            if (raw < first || raw >= end)
                continue;
            std::copy(samples + i * FChannels, samples + (i + 1) * FChannels,
                      pcm.begin() + (raw - first) * FChannels);
        }
        if (frame >= lastFrame)
            break;
    }
    return pcm;
}
