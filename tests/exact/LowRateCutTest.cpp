// Cuts of low-bitrate sources, where the reservoir bytes a cut's first frame reaches back
// into need more than one silent frame of the source's bitrate to carry them. libmpg123
// decodes only the few frames before the one it starts playing in and plays a frame that
// reaches back past what it decoded as silence: a cut starting in any frame must still
// decode exactly, and a CBR source's cut stays CBR wherever those frames can carry the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExactFixture.h"
#include "FrameHeader.h"
#include "GaplessDecode.h"
#include "Layer3SideInfo.h"
#include "SilentFrame.h"

namespace {

struct TLowRateCase {
    const char* File;
    bool Cbr;
};

// Mono sources made by lame whose frames hold between 35 and 95 bytes of main data while
// main_data_begin reaches up to 255 (see make-fixtures.sh).
const TLowRateCase LowRateCases[] = {
    {"lr_cbr8_mono_8k.mp3", true},         {"lr_cbr8_mono_11k.mp3", true},
    {"lr_cbr8_mono_12k_notag.mp3", true},  {"lr_cbr24_mono_16k_notag.mp3", true},
    {"lr_cbr24_mono_22k.mp3", true},       {"lr_cbr24_mono_24k.mp3", true},
    {"lr_v9_mono_11k.mp3", false},         {"lr_v9_mono_22k.mp3", false},
};

// The headers and main_data_begin of every audio frame of a file, the header frame left out.
struct TFrameList {
    std::vector<TFrameHeader> Headers;
    std::vector<int> MainDataBegin;
};

TFrameList AudioFrames(const TBytes& bytes, std::size_t pos, std::size_t end)
{
    TFrameList list;
    bool first = true;
    while (pos + 4 <= end) {
        const TFrameHeader h = TFrameHeader::Decode(bytes.data() + pos);
        if (!h.Valid || pos + static_cast<std::size_t>(h.FrameLength) > end)
            break;
        if (!(first && IsInfoFrame(h, bytes.data() + pos, end - pos))) {
            list.Headers.push_back(h);
            list.MainDataBegin.push_back(ReadSideInfo(h, bytes.data() + pos, end - pos).MainDataBegin);
        }
        first = false;
        pos += static_cast<std::size_t>(h.FrameLength);
    }
    return list;
}

TEST(LowRateCuts, ACutStartingInAnyFrameDecodesExactlyAndACbrOneStaysCbrWhereItCan)
{
    TScratchFolder dir;
    for (const TLowRateCase& c : LowRateCases) {
        const TExactSource source = OpenExactSource(FixturePath(c.File));
        const TGaplessDecode decoded = DecodeGapless(source.Path);
        ASSERT_TRUE(decoded.Opened) << c.File;
        const TBytes bytes = ReadFileBytes(source.Path);
        const TFrameList frames = AudioFrames(bytes, static_cast<std::size_t>(source.AudioStart),
                                              static_cast<std::size_t>(source.AudioEnd));
        ASSERT_FALSE(frames.Headers.empty()) << c.File;
        const TFrameHeader& format = frames.Headers.front();
        const std::int64_t spf = source.Timeline.SamplesPerFrame;
        const std::int64_t n = source.Timeline.Samples;
        const int preroll = format.VersionCode == 3 ? 1 : 2;
        // A silent frame of the source's bitrate, unpadded: the main data it can carry.
        const THeaderBytes own = FittingHeader(bytes.data() + source.AudioStart, 0);
        const int ownArea = TFrameHeader::Decode(own.data()).FrameLength - MainDataOffset(format);
        int cbrCuts = 0;
        for (std::int64_t k = 0; k < static_cast<std::int64_t>(frames.Headers.size()); ++k) {
            const std::int64_t first = k * spf + 100 - source.Timeline.RawStart;
            if (first < 0 || first >= n)
                continue;
            const std::int64_t end = std::min(n, first + 2 * spf + 77);
            SCOPED_TRACE(std::string(c.File) + " from frame " + std::to_string(k) + " [" + std::to_string(first)
                         + ", " + std::to_string(end) + ")");
            const std::string out = dir.Path("low.mp3");
            ASSERT_TRUE(CutExactly(source, first, end, out).Done);
            ExpectExact(decoded, out, first, end);
            if (!c.Cbr)
                continue;
            // libmpg123 decodes four frames before the one it plays first: those before the
            // copied preroll carry the reservoir.
            const std::int64_t copiedFirst = std::max<std::int64_t>(0, k - preroll);
            const std::int64_t carriers = 4 - (k - copiedFirst);
            const TBytes cut = ReadFileBytes(out);
            const TFrameList written = AudioFrames(cut, 0, cut.size());
            const bool cbr = std::all_of(written.Headers.begin(), written.Headers.end(),
                                         [&](const TFrameHeader& h) { return h.Bitrate == format.Bitrate; });
            EXPECT_EQ(cbr, frames.MainDataBegin[static_cast<std::size_t>(copiedFirst)] <= carriers * ownArea);
            cbrCuts += cbr;
        }
        if (c.Cbr) {
            EXPECT_GT(cbrCuts, 0) << c.File;
        }
    }
}

} // namespace
