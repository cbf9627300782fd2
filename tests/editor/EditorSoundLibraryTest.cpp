// The window starts, opens and analyses a file, and saves a segment, without the sound
// library; it loads it when the preview plays.
#include "EditorTestSupport.h"

#include <QDir>

#include "LoadedLibrary.h"
#include "PictureButton.h"
#include "SdlLibrary.h"

TEST_F(EditorTest, OpeningAndSavingNeverLoadTheSoundLibrary)
{
    if (LibraryLoaded(SdlLibraryName))
        GTEST_SKIP() << "something before this test loaded the sound library";
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    Prompts->SaveAnswers = {QDir(Folder.path()).filePath(QStringLiteral("part.mp3"))};
    Parts().SaveButton->click();
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_FALSE(LibraryLoaded(SdlLibraryName));
}
