// Long engine work reports how far it has come and stops when asked, leaving nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "JobProgress.h"
#include "Mp3Analysis.h"
#include "Mp3Bytes.h"
#include "SaveSegment.h"

namespace {

// Records every report and asks for a stop at the given one (0: never).
struct TRecorder {
    // The report number, counted from 1, at which the callback returns false.
    int StopAt = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> Reports;

    TJobProgress Progress()
    {
        return TJobProgress([this](std::int64_t done, std::int64_t total) {
            Reports.emplace_back(done, total);
            // Returning false asks the job to stop; the report that asks is itself recorded.
            return StopAt == 0 || static_cast<int>(Reports.size()) < StopAt;
        });
    }
    // Done never goes back nor past a known total.
    void ExpectOrdered() const
    {
        for (std::size_t i = 0; i < Reports.size(); ++i) {
            // A total of zero or less counts as unknown and is not checked against.
            if (Reports[i].second > 0) {
                EXPECT_LE(Reports[i].first, Reports[i].second) << i;
            }
            if (i > 0) {
                EXPECT_GE(Reports[i].first, Reports[i - 1].first) << i;
            }
        }
    }
};

class JobProgress : public ::testing::Test {
protected:
    // Rewritten into a new temporary folder for each test.
    void SetUp() override { Source = Dir.Write("in.mp3", Frames44k(6000)); } // about 2.5 MB
    TTempDir Dir;
    std::string Source;
};

TEST_F(JobProgress, AnAnalysisReportsUpToTheFileSizeAndGivesWhatItGivesUnwatched)
{
    TRecorder recorder;
    TJobProgress progress = recorder.Progress();
    const TMp3Analysis watched = AnalyseMp3File(Source, &progress);
    const TMp3Analysis plain = AnalyseMp3File(Source);
    EXPECT_TRUE(watched.Valid);
    EXPECT_EQ(watched.DurationMs, plain.DurationMs);
    EXPECT_EQ(watched.AudioFrames, plain.AudioFrames);
    ASSERT_GT(recorder.Reports.size(), 5u);
    recorder.ExpectOrdered();
    // The last report is the whole file, with done equal to total.
    EXPECT_EQ(recorder.Reports.back(), std::make_pair(watched.FileSize, watched.FileSize));
}

TEST_F(JobProgress, AnAnalysisStopsAtTheReportThatAsks)
{
    for (const int stopAt : {1, 2, 4}) {
        TRecorder recorder;
        recorder.StopAt = stopAt;
        TJobProgress progress = recorder.Progress();
        EXPECT_THROW(AnalyseMp3File(Source, &progress), EJobCancelled) << stopAt;
        // The job stops right at the report that returned false, with no report after it.
        EXPECT_EQ(recorder.Reports.size(), static_cast<std::size_t>(stopAt));
    }
}

TEST_F(JobProgress, ASaveStoppedAtAnyReportLeavesNoFile)
{
    const TMp3Analysis source = AnalyseMp3File(Source);
    const std::string out = Dir.Path("out.mp3");
    for (const TCutMode mode : {TCutMode::Plain, TCutMode::Exact}) {
        // Unwatched, then watched: the same bytes, and reports up to about the file's size.
        ASSERT_TRUE(SaveSegment(source, 10000, 140000, out, {}, {}, mode).Saved());
        const TBytes unwatched = ReadBytes(out);
        // Removed so that the watched save starts without an existing output file.
        std::filesystem::remove(out);
        TRecorder recorder;
        TJobProgress progress = recorder.Progress();
        ASSERT_TRUE(SaveSegment(source, 10000, 140000, out, {}, {}, mode, TBatchCut{.Progress = &progress}).Saved());
        EXPECT_EQ(ReadBytes(out), unwatched);
        std::filesystem::remove(out);
        const std::size_t reports = recorder.Reports.size();
        ASSERT_GT(reports, 4u);
        recorder.ExpectOrdered();
        // A save's last report comes past nine tenths of its total rather than exactly at it.
        EXPECT_GT(recorder.Reports.back().first, recorder.Reports.back().second * 9 / 10);

        // Stops at the first, second, middle and last report of the full run.
        for (const int stopAt : {1, 2, static_cast<int>(reports / 2), static_cast<int>(reports)}) {
            SCOPED_TRACE(stopAt);
            TRecorder stopping;
            stopping.StopAt = stopAt;
            TJobProgress asked = stopping.Progress();
            EXPECT_THROW(SaveSegment(source, 10000, 140000, out, {}, {}, mode, TBatchCut{.Progress = &asked}), EJobCancelled);
            // Only the source is left, so a cancelled save leaves no partial output behind.
            EXPECT_EQ(FolderEntries(Dir.Root()), std::vector<std::string>{"in.mp3"});
        }
    }
}

} // namespace
