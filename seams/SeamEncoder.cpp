#include "SeamEncoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "FrameHeader.h"
#include "GaplessTimeline.h"
#include "Layer3SideInfo.h"
#include "Mp3Error.h"

namespace {

struct TLameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using TLame = std::unique_ptr<lame_global_flags, TLameDeleter>;

struct TEncodedFrame {
    std::vector<std::uint8_t> Bytes;
    int MainData = 0; // bytes of main data, which starts the frame's area (no reservoir)
};

MPEG_mode LameMode(const THeaderBytes& like)
{
    switch (HeaderField::ChannelMode.Of(like.data())) {
    case 1: return JOINT_STEREO;
    case 3: return MONO;
    default: return STEREO; // dual channel is coded as plain stereo
    }
}

int KbpsOf(const THeaderBytes& like, int bitrate)
{
    const THeaderBytes h = HeaderLike(like.data(), bitrate);
    return TFrameHeader::Decode(h.data()).Bitrate;
}

// Frames libmp3lame writes before the one that opens the window: enough that the window's
// first granule has its encoder's delay and one granule before it behind it.
std::int64_t PrimingFrames(int spf, int delay)
{
    return (delay + DecoderDelay + 576 + spf - 1) / spf;
}

class TWindowEncoder {
public:
    explicit TWindowEncoder(const TSeamWindowInput& input)
        : FIn(input)
        , FFormat(TFrameHeader::Decode(input.Like.data()))
    {
    }

    // The window's frames from libmp3lame at bitrate kbps, or none when it cannot encode so.
    std::optional<std::vector<TEncodedFrame>> Encode(int kbps)
    {
        const int channels = FFormat.Mono ? 1 : 2;
        TLame lame(lame_init());
        if (!lame)
            throw EMp3Error("libmp3lame cannot start an encoder.");
        lame_set_in_samplerate(lame.get(), FFormat.SampleRate);
        lame_set_out_samplerate(lame.get(), FFormat.SampleRate);
        lame_set_num_channels(lame.get(), channels);
        lame_set_mode(lame.get(), LameMode(FIn.Like));
        lame_set_VBR(lame.get(), vbr_off);
        lame_set_brate(lame.get(), kbps);
        lame_set_quality(lame.get(), 0);
        lame_set_bWriteVbrTag(lame.get(), 0);
        lame_set_disable_reservoir(lame.get(), 1);
        lame_set_error_protection(lame.get(), 0);
        if (lame_init_params(lame.get()) < 0 || lame_get_out_samplerate(lame.get()) != FFormat.SampleRate)
            return std::nullopt;
        const int spf = FFormat.SamplesPerFrame;
        const int delay = lame_get_encoder_delay(lame.get());
        const std::int64_t priming = PrimingFrames(spf, delay);
        // libmp3lame's frame i decodes to its input from i × spf - delay - DecoderDelay on.
        const std::int64_t first = -priming * spf + delay + DecoderDelay;
        const std::int64_t end = (FIn.Frames + 2) * spf;
        std::vector<std::int16_t>& pcm = FPcm[first];
        if (pcm.empty())
            pcm = FIn.Pcm(first, end);
        const int samples = static_cast<int>(end - first);

        std::vector<unsigned char> out(static_cast<std::size_t>(samples) * 5 / 4 + 7200 * 2);
        int n = 0;
        if (channels == 2) {
            n = lame_encode_buffer_interleaved(lame.get(), pcm.data(), samples, out.data(), static_cast<int>(out.size()));
        } else {
            n = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), samples, out.data(), static_cast<int>(out.size()));
        }
        if (n < 0)
            throw EMp3Error("libmp3lame cannot encode a seam.");
        const int flushed = lame_encode_flush(lame.get(), out.data() + n, static_cast<int>(out.size()) - n);
        if (flushed < 0)
            throw EMp3Error("libmp3lame cannot encode a seam.");
        out.resize(static_cast<std::size_t>(n + flushed));

        std::vector<TEncodedFrame> frames;
        std::size_t pos = 0;
        for (std::int64_t i = 0; pos + 4 <= out.size() && i < priming + FIn.Frames; ++i) {
            const TFrameHeader h = TFrameHeader::Decode(out.data() + pos);
            if (!h.Valid || h.Layer != 3 || pos + static_cast<std::size_t>(h.FrameLength) > out.size())
                break;
            if (i >= priming) {
                TEncodedFrame frame;
                frame.Bytes.assign(out.begin() + static_cast<std::ptrdiff_t>(pos),
                                   out.begin() + static_cast<std::ptrdiff_t>(pos) + h.FrameLength);
                const TLayer3SideInfo side = ReadSideInfo(h, frame.Bytes.data(), frame.Bytes.size());
                if (!side.Valid || side.MainDataBegin != 0)
                    return std::nullopt;
                frame.MainData = side.MainDataBytes();
                frames.push_back(std::move(frame));
            }
            pos += static_cast<std::size_t>(h.FrameLength);
        }
        if (static_cast<std::int64_t>(frames.size()) != FIn.Frames)
            throw EMp3Error("libmp3lame wrote fewer frames than a seam needs.");
        return frames;
    }

    // The frames laid into frames of the header bitrate, or none when their main data
    // and the reservoir do not fit.
    std::optional<std::vector<std::uint8_t>> Lay(const std::vector<TEncodedFrame>& encoded, int bitrate) const
    {
        const int sideBytes = SideInfoSize(FFormat);
        const int maxBegin = MaxMainDataBegin(FFormat);
        const std::size_t n = encoded.size();
        std::vector<THeaderBytes> headers(n);
        std::vector<std::int64_t> areaAt(n + 1, 0);
        for (std::size_t i = 0; i < n; ++i) {
            headers[i] = HeaderLike(FIn.Like.data(), bitrate, encoded[i].Bytes.data());
            const int length = TFrameHeader::Decode(headers[i].data()).FrameLength;
            areaAt[i + 1] = areaAt[i] + length - 4 - sideBytes;
        }
        // Each frame's main data as late as it may lie, the last ones' before the reservoir.
        std::vector<std::int64_t> start(n);
        std::int64_t limit = areaAt[n] - static_cast<std::int64_t>(FIn.Reservoir.size());
        for (std::size_t i = n; i-- > 0;) {
            const std::int64_t end = std::min(limit, areaAt[i + 1]);
            start[i] = std::min(end - encoded[i].MainData, areaAt[i]);
            if (start[i] < 0 || areaAt[i] - start[i] > maxBegin)
                return std::nullopt;
            limit = start[i];
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(areaAt[n]), 0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* md = encoded[i].Bytes.data() + 4 + sideBytes;
            std::copy(md, md + encoded[i].MainData, data.begin() + start[i]);
        }
        std::copy(FIn.Reservoir.begin(), FIn.Reservoir.end(), data.end() - static_cast<std::ptrdiff_t>(FIn.Reservoir.size()));

        std::vector<std::uint8_t> frames;
        for (std::size_t i = 0; i < n; ++i) {
            frames.insert(frames.end(), headers[i].begin(), headers[i].end());
            std::vector<std::uint8_t> side(encoded[i].Bytes.begin() + 4, encoded[i].Bytes.begin() + 4 + sideBytes);
            const int begin = static_cast<int>(areaAt[i] - start[i]);
            WriteMainDataBegin(FFormat, side.data(), begin);
            frames.insert(frames.end(), side.begin(), side.end());
            frames.insert(frames.end(), data.begin() + areaAt[i], data.begin() + areaAt[i + 1]);
        }
        return frames;
    }

private:
    const TSeamWindowInput& FIn;
    TFrameHeader FFormat;
    std::map<std::int64_t, std::vector<std::int16_t>> FPcm;
};

} // namespace

namespace {

using TTries = std::vector<std::pair<int, int>>; // bitrate indices: encoded at, carried in

// A CBR stream: the header's bitrate first, and the stream stays CBR while a bitrate at
// least three quarters of its own leaves room (lower ones are heard); then longer frames
// carry the window.
TTries ConstantTries(const TSeamWindowInput& input)
{
    TTries tries;
    tries.emplace_back(input.Bitrate, input.Bitrate);
    int lowest = input.Bitrate;
    while (lowest > 1 && 4 * KbpsOf(input.Like, lowest - 1) >= 3 * KbpsOf(input.Like, input.Bitrate))
        tries.emplace_back(--lowest, input.Bitrate);
    for (int rate = input.Bitrate + 1; rate <= 14; ++rate)
        tries.emplace_back(input.Bitrate, rate);
    for (int rate = lowest - 1; rate >= 1; --rate)
        tries.emplace_back(rate, 14);
    return tries;
}

// A VBR stream: its frames' bitrates say what its encoder spent, not how wide its sound is
// (a steady tone's frames take the lowest ones, where libmp3lame filters off everything
// above a few kHz). The window is encoded at the highest bitrate whose frames and the
// reservoir after them fit, in the shortest frames that hold them; lower than its
// neighbours only when nothing else fits.
TTries VariableTries(const TSeamWindowInput& input)
{
    TTries tries;
    for (int at = 14; at >= input.Bitrate; --at)
        for (int in = at; in <= 14; ++in)
            tries.emplace_back(at, in);
    for (int at = input.Bitrate - 1; at >= 1; --at)
        tries.emplace_back(at, 14);
    return tries;
}

} // namespace

std::vector<std::uint8_t> EncodeSeamWindow(const TSeamWindowInput& given)
{
    TSeamWindowInput input = given;
    input.Bitrate = std::clamp(input.Bitrate, 1, 14);
    TWindowEncoder encoder(input);
    const TTries tries = input.KeepBitrate ? ConstantTries(input) : VariableTries(input);
    std::map<int, std::optional<std::vector<TEncodedFrame>>> encodings; // each bitrate encoded once
    for (const auto& [encodedAt, carriedIn] : tries) {
        auto [at, fresh] = encodings.try_emplace(encodedAt);
        if (fresh)
            at->second = encoder.Encode(KbpsOf(input.Like, encodedAt));
        if (!at->second)
            continue;
        if (auto frames = encoder.Lay(*at->second, carriedIn))
            return *frames;
    }
    throw EMp3Error("A seam cannot be encoded in frames of this stream.");
}
