// Cuts made in a row from marks of one walk write the very bytes of cuts that walk from
// the first frame.
#include <gtest/gtest.h>

#include "ExactFixture.h"
#include "FileReader.h"
#include "FrameMarks.h"
#include "Mp3Analysis.h"
#include "SaveSegment.h"

namespace {

TEST(BatchCut, CutsFromMarksEqualCutsFromTheStart)
{
    TScratchFolder dir;
    const char* const fixtures[] = {"ex_v5_stereo_44k.mp3", "ex_v9_mono_48k.mp3", "ex_cbr24_stereo_8k.mp3",
                                    "vbr_mono_22k_id3v2.mp3", "layer2_mono_48k.mp2", "cbr128_stereo_44k_tag.mp3"};
    const TMilliseconds starts[] = {0, 1, 500, 905, 906, 1500, 1999};
    for (const char* fixture : fixtures)
        for (TCutMode mode : {TCutMode::Exact, TCutMode::Plain}) {
            const TMp3Analysis source = AnalyseMp3File(FixturePath(fixture));
            ASSERT_TRUE(source.Valid) << fixture;
            TFileReader reader(source.FileName);
            TFrameMarker marker(reader, source.AudioStart(), source.AudioEnd());
            bool marked = false;
            for (TMilliseconds start : starts) {
                const TMilliseconds end = start + 400;
                TBatchCut batch;
                batch.From = CutMark(marker, source, start, mode);
                batch.SyncLater = true;
                marked = marked || batch.From.Index > 0;
                ASSERT_TRUE(SaveSegment(source, start, end, dir.Path("marked.mp3"), {}, {}, mode, batch).Saved());
                ASSERT_TRUE(SaveSegment(source, start, end, dir.Path("whole.mp3"), {}, {}, mode).Saved());
                EXPECT_EQ(ReadFileBytes(dir.Path("marked.mp3")), ReadFileBytes(dir.Path("whole.mp3")))
                    << fixture << " from " << start << (mode == TCutMode::Exact ? " exact" : " plain");
            }
            // The marks were used, not only the first frame, where the file is long enough.
            if (mode == TCutMode::Plain || source.AudioFrames > 2 * ExactCutLeadFrames) {
                EXPECT_TRUE(marked) << fixture;
            }
        }
}

} // namespace
