// Files that reach the window from outside its open dialog, and where its dialogs start.
#include "EditorTestSupport.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "AppFolder.h"
#include "PictureButton.h"

namespace {
using FromOutside = EditorTest;

// Drags the files over the window and drops them there, as a file manager does; true when
// the window took the drop. The open that follows a drop has run when this returns.
bool Drop(QWidget* window, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at(300, 120);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

QString FixtureFolder() { return QFileInfo(Fixture("cbr128_stereo_44k_tag.mp3")).absolutePath(); }
}  // namespace

TEST_F(FromOutside, DroppedMp3FileOpensAsIfChosen)
{
    const TEditorParts e = Parts();
    const QString first = Fixture("cbr96_stereo_48k.mp3");
    ASSERT_TRUE(Drop(Editor.get(), {first}));
    EXPECT_EQ(e.StatusLine->text(), first);
    EXPECT_TRUE(e.SaveButton->isEnabled());
    EXPECT_TRUE(Prompts->Messages.isEmpty());

    // Several files: the first is opened.
    const QString second = Fixture("cbr128_stereo_44k_tag.mp3");
    ASSERT_TRUE(Drop(Editor.get(), {second, first}));
    EXPECT_EQ(e.StatusLine->text(), second);
    EXPECT_TRUE(Prompts->OpenFolders.isEmpty());  // no dialog was asked
}

TEST_F(FromOutside, DropOfAnythingElseIsRefused)
{
    const TEditorParts e = Parts();
    const QString before = e.StatusLine->text();
    const QString notes = Folder.filePath(QStringLiteral("notes.txt"));
    QFile(notes).open(QIODevice::WriteOnly);
    for (const QStringList& paths : {QStringList{notes}, QStringList{notes, Fixture("cbr96_stereo_48k.mp3")},
                                     QStringList{Folder.path()}, QStringList{}})
        EXPECT_FALSE(Drop(Editor.get(), paths)) << paths.join(u' ').toStdString();
    EXPECT_EQ(e.StatusLine->text(), before);
    EXPECT_FALSE(e.SaveButton->isEnabled());
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

// The open dialog starts in the folder last opened from, in this run and, through the
// settings file, in the next.
TEST_F(FromOutside, OpenDialogStartsWhereTheLastFileWasOpened)
{
    Parts().OpenButton->click();  // cancelled
    ASSERT_EQ(Prompts->OpenFolders.size(), 1);
    EXPECT_TRUE(QFileInfo(Prompts->OpenFolders[0]).isDir());  // music or home, never nothing

    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    Parts().OpenButton->click();
    EXPECT_EQ(Prompts->OpenFolders.last(), FixtureFolder());

    Editor->close();
    auto prompts = std::make_unique<TFakePrompts>();
    TFakePrompts* next = prompts.get();
    Editor = std::make_unique<TEditorWindow>(std::move(prompts));
    TEditorParts(*Editor).OpenButton->click();
    ASSERT_EQ(next->OpenFolders.size(), 1);
    EXPECT_EQ(next->OpenFolders[0], FixtureFolder());
}

// The save dialog starts beside the source and suggests a name made of the source's name
// and the segment's times, never the source's own.
TEST_F(FromOutside, SaveDialogSuggestsASegmentNameBesideTheSource)
{
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    Parts().SaveButton->click();  // cancelled
    ASSERT_EQ(Prompts->SaveFolders.size(), 1);
    EXPECT_EQ(Prompts->SaveFolders[0], FixtureFolder());
    EXPECT_EQ(Prompts->SaveNames[0], QStringLiteral("cbr128_stereo_44k_tag_000000-000003.mp3"));

    EnterTime(Parts().StartTimeEdit, QStringLiteral("0:01"));
    Parts().SaveButton->click();
    EXPECT_EQ(Prompts->SaveNames.last(), QStringLiteral("cbr128_stereo_44k_tag_000001-000003.mp3"));
}
