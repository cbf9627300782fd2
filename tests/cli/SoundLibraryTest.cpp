// Only play loads the sound library: info and cut run without it, in the built tool as in
// the code they share with the window.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <sstream>

#include "CliMain.h"
#include "LoadedLibrary.h"
#include "SdlLibrary.h"
#include "ToolRun.h"

namespace {

// The built tool run with the dynamic loader naming every library it loads on stderr.
TToolRun RunToolTellingLibraries(const QStringList& args)
{
    setenv("LD_DEBUG", "libs", 1);
    TToolRun run = RunTool(args);
    unsetenv("LD_DEBUG");
    return run;
}

} // namespace

TEST(SoundLibrary, OnlyPlayLoadsItInTheTool)
{
    TScratchFolder dir;
    const QString song = QString::fromStdString(Fixture("cbr128_stereo_44k_tag.mp3"));
    const QString out = QString::fromStdString(dir.Path("cut.mp3"));
    struct TCase {
        QStringList Args;
        bool Loads;
    };
    const TCase cases[] = {
        {{"info", song}, false},
        {{"cut", song, "--start", "0", "--end", "500", "-o", out}, false},
        {{"play", song, "--start", "0", "--end", "100"}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TToolRun run = RunToolTellingLibraries(c.Args);
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err.find(SdlLibraryName) != std::string::npos, c.Loads);
    }
}

TEST(SoundLibrary, InfoAndCutNeverLoadIt)
{
    if (LibraryLoaded(SdlLibraryName))
        GTEST_SKIP() << "something before this test loaded the sound library";
    TScratchFolder dir;
    const std::string song = Fixture("cbr128_stereo_44k_tag.mp3");
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"info", song}, out, err), 0) << err.str();
    ASSERT_EQ(RunCli({"cut", song, "--start", "0", "--end", "500", "-o", dir.Path("cut.mp3")}, out, err), 0)
        << err.str();
    EXPECT_FALSE(LibraryLoaded(SdlLibraryName));
}
