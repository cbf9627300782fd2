/*
 * Runs the loudness command on fixtures and reads its standard output as one JSON object per line:
 * one line for each file measured, then an album line. Checks the measured values of a known sine
 * and compares the album figures with the per-file ones. Also checks that a file that cannot be
 * read is named on stderr while the rest are still measured.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <vector>

#include "ToolRun.h"

namespace {

// A line that is not valid JSON parses to an empty object, so the later key checks fail instead of
// crashing.
std::vector<QJsonObject> JsonLines(const std::string& out)
{
    std::vector<QJsonObject> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return lines;
}

TEST(LoudnessTool, MeasuresEachFileAndAllTogether)
{
    const std::string sine = Fixture("lv_sine1k_23dbfs_22k.mp3");
    const std::string music = Fixture("lv_cbr64_joint_44k.mp3");
    const TToolRun run = RunTool({"loudness", QString::fromStdString(sine), QString::fromStdString(music)});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<QJsonObject> lines = JsonLines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    EXPECT_EQ(lines[0]["file"].toString().toStdString(), sine);
    EXPECT_NEAR(lines[0]["integratedLufs"].toDouble(), -23.0, 0.1);
    EXPECT_NEAR(lines[0]["loudnessRangeLu"].toDouble(), 0.0, 0.1);
    EXPECT_NEAR(lines[0]["truePeakDbtp"].toDouble(), -23.0, 0.2);
    // ReplayGain 2.0: -18 LUFS less the loudness.
    const double gain = -18.0 - lines[0]["integratedLufs"].toDouble();
    EXPECT_EQ(lines[0]["replayGainTrackGain"].toString().toStdString(),
              QString::asprintf("%.2f dB", gain).toStdString());
    EXPECT_EQ(lines[1]["file"].toString().toStdString(), music);
    const QJsonObject album = lines[2]["album"].toObject();
    EXPECT_EQ(album["files"].toInt(), 2);
    // Louder than the quieter file, quieter than the louder one.
    EXPECT_GT(album["integratedLufs"].toDouble(), lines[0]["integratedLufs"].toDouble());
    EXPECT_LT(album["integratedLufs"].toDouble(), lines[1]["integratedLufs"].toDouble());
    // The album peak is the larger of the two files' peaks, compared exactly.
    EXPECT_EQ(album["truePeak"].toDouble(),
              std::max(lines[0]["truePeak"].toDouble(), lines[1]["truePeak"].toDouble()));
    EXPECT_TRUE(album["replayGainAlbumGain"].isString());
}

TEST(LoudnessTool, AFileThatCannotBeMeasuredIsNamedAndTheOthersMeasured)
{
    const TToolRun run = RunTool({"loudness", QString::fromStdString(Fixture("wav_renamed.mp3")),
                                  QString::fromStdString(Fixture("lv_cbr24_mono_8k.mp3"))});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("wav_renamed.mp3"), std::string::npos) << run.Err;
    const std::vector<QJsonObject> lines = JsonLines(run.Out);
    ASSERT_EQ(lines.size(), 2u) << run.Out;
    // The album counts only the one file that could be measured.
    EXPECT_EQ(lines[1]["album"].toObject()["files"].toInt(), 1);

    // Argument errors, such as no file given or a refused option, exit 2, unlike the unreadable
    // file's exit 1.
    EXPECT_EQ(RunTool({"loudness"}).Exit, 2);
    EXPECT_EQ(RunTool({"loudness", "--gain", "3"}).Exit, 2);
}

} // namespace
