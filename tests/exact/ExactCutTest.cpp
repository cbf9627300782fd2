// The exact cut against libmpg123 as the judge: every cut must decode, with gapless
// decoding, to exactly the samples of the source's timeline it was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Crc16.h"
#include "ExactFixture.h"
#include "FrameHeader.h"
#include "GaplessDecode.h"
#include "Layer3SideInfo.h"
#include "SilentFrame.h"

namespace {

// How a fixture is changed before it is cut.
enum class TVariant {
    AsIs,
    NoTag,    // the Info/Xing frame taken away: the whole decoded stream is the timeline
    XingOnly, // the LAME extension's encoder text blanked: libmpg123 skips only its own delay
    Vbri,     // a Fraunhofer "VBRI" frame in place of the Info/Xing frame: not audio, and
              // no delay that readers take
};

struct TCutCase {
    const char* File;
    TVariant Variant;
};

std::string VariantName(TVariant v)
{
    return v == TVariant::AsIs ? "AsIs" : v == TVariant::NoTag ? "NoTag" : v == TVariant::Vbri ? "Vbri" : "XingOnly";
}

void PutBe(TBytes& bytes, std::size_t at, std::uint32_t value, int n)
{
    for (int i = 0; i < n; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (n - 1 - i)));
}

// A "VBRI" header frame as Fraunhofer's encoders write it, in the format of the frame
// header like: zero side information, the marker 32 bytes after it, then version, delay,
// quality, bytes, frames and a TOC of one entry per frame.
TBytes VbriFrame(const std::uint8_t* like, std::uint32_t bytes, std::uint32_t frames)
{
    constexpr std::size_t at = 36;
    const std::size_t tocEntries = std::min<std::uint32_t>(frames, 50);
    const THeaderBytes header = FittingHeader(like, static_cast<int>(at + 26 + 2 * tocEntries));
    TBytes frame(static_cast<std::size_t>(TFrameHeader::Decode(header.data()).FrameLength), 0);
    std::copy(header.begin(), header.end(), frame.begin());
    std::memcpy(frame.data() + at, "VBRI", 4);
    PutBe(frame, at + 4, 1, 2);      // version
    PutBe(frame, at + 6, 0x3C00, 2); // delay, a float16 that no reader takes
    PutBe(frame, at + 8, 75, 2);     // quality
    PutBe(frame, at + 10, bytes + static_cast<std::uint32_t>(frame.size()), 4);
    PutBe(frame, at + 14, frames, 4);
    PutBe(frame, at + 18, static_cast<std::uint32_t>(tocEntries), 2);
    PutBe(frame, at + 20, 1, 2); // scale
    PutBe(frame, at + 22, 2, 2); // bytes per entry
    PutBe(frame, at + 24, 1, 2); // frames per entry
    for (std::size_t i = 0; i < tocEntries; ++i)
        PutBe(frame, at + 26 + 2 * i, bytes / frames, 2);
    return frame;
}

// The file to cut and the one whose gapless decoding is its timeline (the same but for a
// VBRI frame, which libmpg123 would decode as a frame of silence).
struct TPrepared {
    std::string Cut;
    std::string Reference;
};

// Writes the fixture as the variant wants it.
TPrepared Prepared(const TScratchFolder& dir, const TCutCase& c)
{
    const std::string path = FixturePath(c.File);
    if (c.Variant == TVariant::AsIs)
        return {path, path};
    TExactSource source = OpenExactSource(path);
    TBytes bytes = ReadFileBytes(path);
    const std::size_t at = static_cast<std::size_t>(source.AudioStart);
    const TFrameHeader header = TFrameHeader::Decode(bytes.data() + at);
    if (c.Variant == TVariant::XingOnly) {
        const std::size_t lame = at + 4 + SideInfoSize(header) + 120;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(lame), 36, 0);
    } else if (source.Timeline.Tag.Present) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + header.FrameLength));
    }
    const std::string out = dir.Path(std::string("variant_") + c.File);
    WriteFileBytes(out, bytes);
    if (c.Variant != TVariant::Vbri)
        return {out, out};
    const TBytes vbri = VbriFrame(bytes.data() + at, static_cast<std::uint32_t>(source.AudioEnd - at),
                                  static_cast<std::uint32_t>(source.Timeline.Frames));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), vbri.begin(), vbri.end());
    const std::string withVbri = dir.Path(std::string("vbri_") + c.File);
    WriteFileBytes(withVbri, bytes);
    return {withVbri, out};
}

struct TRange {
    std::string Name;
    std::int64_t First;
    std::int64_t End;
};

// The cuts every source gets, in samples of its timeline.
std::vector<TRange> Ranges(const TGaplessTimeline& t)
{
    const std::int64_t n = t.Samples;
    const std::int64_t spf = t.SamplesPerFrame;
    // A frame boundary of the raw stream near the middle, in timeline samples.
    const std::int64_t boundary = ((n / 2 + t.RawStart) / spf) * spf - t.RawStart;
    return {
        {"whole", 0, n},
        {"from0", 0, n / 3},
        {"middle", n / 3, 2 * n / 3},
        {"toEnd", n / 2, n},
        {"underOneFrame", n / 2, n / 2 + spf / 3},
        {"oneSample", n / 2 + 7, n / 2 + 8},
        {"frameBoundaries", boundary, boundary + 3 * spf},
        {"nearStart", 1, 700},
        {"lastSamples", n - 10, n},
        {"secondFrame", spf, 2 * spf + 1},
    };
}

// The sample at which no decoder has settled: where the cut must rebuild the most. The
// first frame copied then is the one whose main_data_begin is largest.
std::int64_t AfterLargestReservoir(const std::string& path, const TExactSource& s)
{
    const TBytes bytes = ReadFileBytes(path);
    std::int64_t pos = s.AudioStart;
    std::int64_t best = -1;
    int bestReach = -1;
    std::int64_t index = 0;
    const TFrameHeader first = TFrameHeader::Decode(bytes.data() + pos);
    if (IsInfoFrame(first, bytes.data() + pos, bytes.size() - static_cast<std::size_t>(pos)))
        pos += first.FrameLength;
    while (pos + 4 <= s.AudioEnd) {
        const TFrameHeader h = TFrameHeader::Decode(bytes.data() + pos);
        if (!h.Valid)
            break;
        const TLayer3SideInfo side = ReadSideInfo(h, bytes.data() + pos, bytes.size() - static_cast<std::size_t>(pos));
        if (side.MainDataBegin > bestReach) {
            bestReach = side.MainDataBegin;
            best = index;
        }
        pos += h.FrameLength;
        ++index;
    }
    const int preroll = s.Timeline.SamplesPerFrame == 1152 ? 1 : 2;
    return (best + preroll) * s.Timeline.SamplesPerFrame - s.Timeline.RawStart;
}

// The LAME extension's two CRCs of a cut that starts with its header frame: the music
// CRC over every audio frame behind it, the tag CRC over the header frame up to itself.
void ExpectLameCrcs(const TBytes& cut)
{
    const TFrameHeader h = TFrameHeader::Decode(cut.data());
    ASSERT_TRUE(h.Valid);
    const auto be16 = [&](std::size_t at) { return static_cast<std::uint16_t>((cut[at] << 8) | cut[at + 1]); };
    // After the marker and the flags: frames, bytes, TOC and quality, as the flags say.
    const std::size_t xing = static_cast<std::size_t>(4 + SideInfoSize(h));
    const std::uint8_t flags = cut[xing + 7];
    const std::size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    const std::size_t audio = static_cast<std::size_t>(h.FrameLength);
    EXPECT_EQ(be16(lame + 32), Crc16(cut.data() + audio, cut.size() - audio)) << "music CRC";
    EXPECT_EQ(be16(lame + 34), Crc16(cut.data(), lame + 34)) << "tag CRC";
}

class ExactCut : public ::testing::TestWithParam<TCutCase> {
protected:
    TScratchFolder Dir;
};

TEST_P(ExactCut, DecodesToExactlyTheWantedSamples)
{
    const TPrepared prepared = Prepared(Dir, GetParam());
    const std::string path = prepared.Cut;
    const TExactSource source = OpenExactSource(path);
    const TGaplessDecode decoded = DecodeGapless(prepared.Reference);
    ASSERT_TRUE(decoded.Opened);
    // The timeline is what libmpg123 plays.
    ASSERT_EQ(source.Timeline.Samples, decoded.Frames());

    std::vector<TRange> ranges = Ranges(source.Timeline);
    const std::int64_t hard = AfterLargestReservoir(path, source);
    ranges.push_back({"largestReservoir", hard, hard + 2 * source.Timeline.SamplesPerFrame});
    for (const TRange& r : ranges) {
        SCOPED_TRACE(r.Name + " [" + std::to_string(r.First) + ", " + std::to_string(r.End) + ")");
        const std::string out = Dir.Path("cut_" + r.Name + ".mp3");
        const TExactCutResult result = CutExactly(source, r.First, r.End, out);
        ASSERT_TRUE(result.Done);
        EXPECT_EQ(result.Samples, r.End - r.First);
        EXPECT_EQ(result.Bytes, static_cast<std::int64_t>(ReadFileBytes(out).size()));
        ExpectLameCrcs(ReadFileBytes(out));
        ExpectExact(decoded, out, r.First, r.End);
    }
}

TEST_P(ExactCut, SplitAndJoinGiveTheSource)
{
    const TPrepared prepared = Prepared(Dir, GetParam());
    const TExactSource source = OpenExactSource(prepared.Cut);
    const TGaplessDecode decoded = DecodeGapless(prepared.Reference);
    const std::int64_t n = source.Timeline.Samples;
    for (std::int64_t t : {std::int64_t{1}, n / 5, n / 2 + 333, n - 1}) {
        SCOPED_TRACE("split at " + std::to_string(t));
        CutExactly(source, 0, t, Dir.Path("head.mp3"));
        CutExactly(source, t, n, Dir.Path("tail.mp3"));
        TGaplessDecode head = DecodeGapless(Dir.Path("head.mp3"));
        const TGaplessDecode tail = DecodeGapless(Dir.Path("tail.mp3"));
        head.Samples.insert(head.Samples.end(), tail.Samples.begin(), tail.Samples.end());
        ASSERT_EQ(head.Samples.size(), decoded.Samples.size());
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < head.Samples.size(); ++i)
            wrong += std::abs(head.Samples[i] - decoded.Samples[i]) > 1;
        EXPECT_EQ(wrong, 0u);
    }
}

std::vector<TCutCase> Cases()
{
    const char* files[] = {
        "cbr128_stereo_44k_tag.mp3", "vbr_mono_22k_id3v2.mp3", "mpeg25_mono_8k.mp3",
        "cbr96_stereo_48k.mp3", "crc_mono_32k.mp3", "ex_v5_stereo_44k.mp3",
        "ex_v9_mono_48k.mp3", "ex_cbr64_stereo_24k.mp3", "ex_cbr32_stereo_16k_notag.mp3",
        "ex_v6_mono_8k.mp3", "ex_cbr24_stereo_8k.mp3", "ex_ffmpeg_cbr64_44k.mp3",
        "ex_ffmpeg_vbr_22k.mp3", "ex_ffmpeg_shine_32k.mp3",
    };
    std::vector<TCutCase> cases;
    for (const char* f : files) {
        const TEncoderTag tag = OpenExactSource(FixturePath(f)).Timeline.Tag;
        cases.push_back({f, TVariant::AsIs});
        if (tag.Present)
            cases.push_back({f, TVariant::NoTag});
        if (tag.HasLame)
            cases.push_back({f, TVariant::XingOnly});
        cases.push_back({f, TVariant::Vbri});
    }
    return cases;
}

// An ID3v2 tag of the given version with one text frame, padded to bodySize bytes, with
// a footer when asked (version 4 only).
TBytes ID3v2Tag(std::uint8_t version, std::size_t bodySize, bool footer)
{
    TBytes tag = {'I', 'D', '3', version, 0, static_cast<std::uint8_t>(footer ? 0x10 : 0)};
    for (int shift : {21, 14, 7, 0})
        tag.push_back(static_cast<std::uint8_t>((bodySize >> shift) & 0x7F));
    const std::string title = "A title";
    TBytes frame = {'T', 'I', 'T', '2', 0, 0, 0, static_cast<std::uint8_t>(title.size() + 1), 0, 0, 0};
    frame.insert(frame.end(), title.begin(), title.end());
    tag.insert(tag.end(), frame.begin(), frame.end());
    tag.resize(10 + bodySize, 0); // padding
    if (footer) {
        TBytes foot(tag.begin(), tag.begin() + 10);
        foot[0] = '3';
        foot[1] = 'D';
        foot[2] = 'I';
        tag.insert(tag.end(), foot.begin(), foot.end());
    }
    return tag;
}

TEST(ExactCutLeading, BytesBeforeTheHeaderFrameLeaveTheAudioExact)
{
    // libmpg123 finds the header frame right behind the ID3v2 tag, whatever its size:
    // the cut decodes exactly and its length is known without a scan.
    TScratchFolder dir;
    for (const char* file : {"ex_v9_mono_48k.mp3", "mpeg25_mono_8k.mp3", "ex_cbr64_stereo_24k.mp3"}) {
        const std::string path = FixturePath(file);
        const TExactSource source = OpenExactSource(path);
        const TGaplessDecode decoded = DecodeGapless(path);
        const std::int64_t n = source.Timeline.Samples;
        TBytes bare = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20}; // a header, then padding
        bare.resize(30, 0);
        for (const TBytes& id3 : {bare, ID3v2Tag(3, 1000, false), ID3v2Tag(4, 300000, false),
                                  ID3v2Tag(4, 2000, true)}) {
            SCOPED_TRACE(std::string(file) + ", ID3v2 of " + std::to_string(id3.size()) + " bytes");
            for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{n / 10, n / 2}, {0, n}, {n / 3, n / 3 + 1}}) {
                const std::string out = dir.Path("tagged.mp3");
                const TExactCutResult result = CutExactly(source, first, end, out, id3);
                ASSERT_TRUE(result.Done);
                const TBytes written = ReadFileBytes(out);
                EXPECT_EQ(result.Bytes, static_cast<std::int64_t>(written.size()));
                EXPECT_EQ(TBytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(id3.size())), id3);
                ExpectExact(decoded, out, first, end);
            }
        }
    }
}

TEST(ExactCutLeading, AnEmptyRangeWritesOnlyTheLeadingBytes)
{
    TScratchFolder dir;
    const TExactSource source = OpenExactSource(FixturePath("ex_v5_stereo_44k.mp3"));
    const TBytes lead = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{100, 100}, {500, 20},
                              {source.Timeline.Samples + 5, source.Timeline.Samples + 50}}) {
        const TExactCutResult result = CutExactly(source, first, end, dir.Path("empty.mp3"), lead);
        EXPECT_TRUE(result.Done);
        EXPECT_EQ(result.Samples, 0);
        EXPECT_EQ(ReadFileBytes(dir.Path("empty.mp3")), lead);
    }
}

TEST(ExactCutFormats, AStreamThatChangesFormatBeforeTheEndOfTheCutIsLeftToThePlainCut)
{
    TScratchFolder dir;
    // 44.1 kHz frames, then 48 kHz frames (two files joined, the second's Info frame dropped).
    const TExactSource a = OpenExactSource(FixturePath("ex_v5_stereo_44k.mp3"));
    const TExactSource b = OpenExactSource(FixturePath("cbr96_stereo_48k.mp3"));
    TBytes joined = ReadFileBytes(a.Path);
    const TBytes second = ReadFileBytes(b.Path);
    const std::size_t info = static_cast<std::size_t>(TFrameHeader::Decode(second.data()).FrameLength);
    joined.insert(joined.end(), second.begin() + static_cast<std::ptrdiff_t>(info), second.end());
    WriteFileBytes(dir.Path("joined.mp3"), joined);
    const TExactSource source = OpenExactSource(dir.Path("joined.mp3"));
    // Before the change the cut is exact; reaching past it, nothing is written.
    EXPECT_TRUE(CutExactly(source, 1000, 20000, dir.Path("before.mp3")).Done);
    ExpectExact(DecodeGapless(a.Path), dir.Path("before.mp3"), 1000, 20000);
    EXPECT_FALSE(CutExactly(source, 1000, a.Timeline.Samples + 5000, dir.Path("across.mp3")).Done);
    EXPECT_TRUE(ReadFileBytes(dir.Path("across.mp3")).empty());
}

// Frames in a row from the first byte of bytes, each header valid and of one format.
int FramesInARow(const TBytes& bytes)
{
    std::size_t pos = 0;
    int n = 0;
    while (pos + 4 <= bytes.size()) {
        const TFrameHeader h = TFrameHeader::Decode(bytes.data() + pos);
        if (!h.Valid || h.Layer != 3)
            break;
        pos += static_cast<std::size_t>(h.FrameLength);
        ++n;
    }
    return pos <= bytes.size() ? n : n - 1;
}

TEST(ExactCutShort, AShortCutStillOpensWithSevenFramesAndStaysExact)
{
    // ffmpeg takes a file for MP3 with confidence only after seven frames in a row; the
    // cut fills out with silent frames that the delay and padding hide.
    TScratchFolder dir;
    for (const char* file : {"cbr128_stereo_44k_tag.mp3", "ex_v9_mono_48k.mp3", "mpeg25_mono_8k.mp3",
                             "ex_cbr64_stereo_24k.mp3"}) {
        const TExactSource source = OpenExactSource(FixturePath(file));
        const TGaplessDecode decoded = DecodeGapless(source.Path);
        const std::int64_t n = source.Timeline.Samples;
        const std::int64_t spf = source.Timeline.SamplesPerFrame;
        for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{0, 1}, {n / 2, n / 2 + 1},
                                  {n / 2, n / 2 + spf}, {n - 3, n}, {0, n < 3 * spf ? n : 3 * spf},
                                  {n / 3, n / 3 + 2 * spf + 5}}) {
            SCOPED_TRACE(std::string(file) + " [" + std::to_string(first) + ", " + std::to_string(end) + ")");
            const std::string out = dir.Path("short.mp3");
            ASSERT_TRUE(CutExactly(source, first, end, out).Done);
            EXPECT_GE(FramesInARow(ReadFileBytes(out)), 7);
            ExpectExact(decoded, out, first, end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExactCut, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::string name = info.param.File;
                             name = name.substr(0, name.find('.'));
                             return name + "_" + VariantName(info.param.Variant);
                         });

} // namespace
