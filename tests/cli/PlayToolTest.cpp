#include <gtest/gtest.h>

#include <signal.h>

#include <QProcess>

#include "ToolRun.h"

// The shared test main sets SDL_AUDIODRIVER=dummy, which the tool inherits: it plays in
// real time without a sound card.

TEST(PlayTool, PlaysAShortRangeToTheEnd)
{
    TToolRun run = RunTool({"play", QString::fromStdString(Fixture("cbr128_stereo_44k_tag.mp3")),
                            "--start", "1000", "--end", "0:01.6"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("000:00:01"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("000:00:01.600 / 000:00:01.600"), std::string::npos) << run.Out;
}

TEST(PlayTool, RefusedRangeOrBadFileExitOne)
{
    const QStringList cases[] = {
        {"play", QString::fromStdString(Fixture("cbr128_stereo_44k_tag.mp3")), "--start", "60000"},
        {"play", QString::fromStdString(Fixture("wav_renamed.mp3"))},
        {"play", QString::fromStdString(Fixture("missing.mp3"))},
    };
    for (const QStringList& args : cases) {
        TToolRun run = RunTool(args);
        EXPECT_EQ(run.Exit, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.Err.rfind("tessary-cut: ", 0), 0u) << run.Err;
    }
}

TEST(PlayTool, InterruptStopsCleanly)
{
    // A minute of sound: the play is still on when the interrupt comes, however slowly the
    // machine runs. The waits only bound a failure.
    TScratchFolder dir;
    const std::string one = ReadBytes(Fixture("cbr128_stereo_44k_notag.mp3"));
    std::string minute;
    for (int i = 0; i < 20; ++i)
        minute += one;
    WriteBytes(dir.Path("minute.mp3"), minute);
    QProcess process;
    process.start(QStringLiteral(TESSARY_BIN "/tessary-cut"), {"play", QString::fromStdString(dir.Path("minute.mp3"))});
    ASSERT_TRUE(process.waitForStarted(60000));
    // Wait until it is playing (its first position line), then interrupt as Ctrl+C does.
    ASSERT_TRUE(process.waitForReadyRead(60000)) << process.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_NE(process.readAllStandardError().toStdString().find("stopped"), std::string::npos);
}
