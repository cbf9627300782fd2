// Which first frame is an encoder's header frame and which is audio: libmpg123 is the judge.
// The walk (what the census counts) and the timeline (what the tag says) must agree with
// what it decodes, and a cut of the whole file must decode to the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ExactFixture.h"
#include "FrameHeader.h"
#include "GaplessDecode.h"

namespace {

// How the source's "Info" frame (MPEG 1 stereo: side information in bytes 4..35, the
// marker at 36) is changed.
struct THeaderFrameCase {
    const char* Name;
    void (*Change)(TBytes& frame);
    bool HeaderFrame; // libmpg123 takes it for its header frame, not audio
};

const THeaderFrameCase Cases[] = {
    {"as lame wrote it", [](TBytes&) {}, true},
    // The two bytes after the header are where a CRC would stand: libmpg123 does not look.
    {"bytes 4 and 5 set", [](TBytes& f) { f[4] = 0x12; f[5] = 0x34; }, true},
    {"a CRC announced, the marker where it was", [](TBytes& f) { f[1] &= 0xFE; }, true},
    // Non-zero side information before the marker: an audio frame to libmpg123.
    {"side information set, marker at 36", [](TBytes& f) { f[10] = 0x40; }, false},
    {"last side-information byte set", [](TBytes& f) { f[35] = 0x01; }, false},
    // A CRC announced and the tag moved behind it: libmpg123 reads zeros where it looks.
    {"a CRC announced, the marker two bytes on",
     [](TBytes& f) {
         f[1] &= 0xFE;
         std::memmove(f.data() + 38, f.data() + 36, f.size() - 38);
         f[36] = f[37] = 0;
     },
     false},
};

TEST(HeaderFrameRule, TheWalkAndTheTimelineCountWhatLibmpg123Decodes)
{
    TScratchFolder dir;
    const TBytes source = ReadFileBytes(FixturePath("cbr128_stereo_44k_notag.mp3"));
    const TFrameHeader first = TFrameHeader::Decode(source.data());
    ASSERT_TRUE(IsInfoFrame(first, source.data(), source.size()));
    for (const THeaderFrameCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TBytes frame(source.begin(), source.begin() + first.FrameLength);
        c.Change(frame);
        TBytes bytes = frame;
        bytes.insert(bytes.end(), source.begin() + first.FrameLength, source.end());
        const std::string path = dir.Path("header_frame.mp3");
        WriteFileBytes(path, bytes);

        const TFrameHeader header = TFrameHeader::Decode(frame.data());
        EXPECT_EQ(IsInfoFrame(header, frame.data(), frame.size()), c.HeaderFrame);
        const TExactSource opened = OpenExactSource(path);
        EXPECT_EQ(opened.Timeline.Tag.Present, c.HeaderFrame);
        EXPECT_EQ(opened.Timeline.Frames, c.HeaderFrame ? 116 : 117);
        const TGaplessDecode decoded = DecodeGapless(path);
        ASSERT_TRUE(decoded.Opened);
        ASSERT_EQ(opened.Timeline.Samples, decoded.Frames());

        const std::string out = dir.Path("whole.mp3");
        ASSERT_TRUE(CutExactly(opened, 0, opened.Timeline.Samples, out).Done);
        const TGaplessDecode cut = DecodeGapless(out);
        ASSERT_EQ(cut.Samples.size(), decoded.Samples.size());
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < cut.Samples.size(); ++i)
            wrong += std::abs(cut.Samples[i] - decoded.Samples[i]) > 1;
        EXPECT_EQ(wrong, 0u);
    }
}

} // namespace
