/*
 * Checks the editor window as it comes up with no file loaded: its fixed frameless size, which
 * widgets are enabled or disabled, the built-in texts, fonts and button pictures, the genre list,
 * and how the include-tag check box switches the tag fields. Each test gets a fresh window from
 * EditorTest and reaches its widgets through TEditorParts. One test builds its own window over an
 * empty folder, and the tab-order test opens files and runs a preview first.
 */
#include "EditorTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppFolder.h"
#include "EditorPictures.h"
#include "MarkerImage.h"
#include "MarkerPictures.h"
#include "PictureButton.h"
#include "SidePageControl.h"
#include "TimeField.h"
#include "TrackBar.h"

using StartUp = EditorTest;

TEST_F(StartUp, WindowIsFramelessFixedAndInTheNoFileState)
{
    const TEditorParts e = Parts();
    // These are exact pixel sizes and positions, so any layout change that moves these widgets
    // breaks the test.
    EXPECT_EQ(Editor->size(), QSize(592, 452));
    EXPECT_TRUE(Editor->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Tessary"));

    EXPECT_EQ(e.StartMarker->x(), 129);
    EXPECT_EQ(e.EndMarker->x(), 560);
    // The markers are disabled here, so each is compared with the picture DrawMarkerPicture gives
    // for false, made transparent.
    EXPECT_EQ(e.StartMarker->Picture(),
              WithTransparentBackground(DrawMarkerPicture(TMarkerKind::Start, false)));
    EXPECT_EQ(e.EndMarker->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::End, false)));
    for (const QString& text : {e.StartTimeEdit->text(), e.EndTimeEdit->text(), e.PositionTime->text()})
        EXPECT_EQ(text, QStringLiteral("000:00:00.000"));
    EXPECT_FALSE(e.PositionBar->isEnabled());
    // With no file the bar is disabled and its maximum is 100, not a length in milliseconds.
    EXPECT_EQ(e.PositionBar->maximum(), 100);
    EXPECT_FALSE(e.NoFileIcon->isHidden());
    EXPECT_TRUE(e.LoadedIcon->isHidden());
    EXPECT_TRUE(e.BusyPanel->isHidden());
    EXPECT_FALSE(e.PreviewTimer->isActive());
    EXPECT_EQ(e.Segment->StartTime(), 0);
    EXPECT_EQ(e.Segment->EndTime(), 0);

    // Of the buttons only open, about, close and minimise react.
    for (QWidget* on : {static_cast<QWidget*>(e.OpenButton), static_cast<QWidget*>(e.AboutButton),
                        static_cast<QWidget*>(e.CloseButton), static_cast<QWidget*>(e.MinimiseButton),
                        static_cast<QWidget*>(e.FilePages)})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    // Every control that needs a loaded file is disabled, including the tag page's title and genre
    // fields.
    for (QWidget* off : {static_cast<QWidget*>(e.SaveButton), static_cast<QWidget*>(e.PlayButton),
                         static_cast<QWidget*>(e.StopButton), static_cast<QWidget*>(e.StartMarker),
                         static_cast<QWidget*>(e.EndMarker), static_cast<QWidget*>(e.StartTimeCaption),
                         static_cast<QWidget*>(e.EndTimeCaption), static_cast<QWidget*>(e.StartTimeEdit),
                         static_cast<QWidget*>(e.EndTimeEdit), static_cast<QWidget*>(e.IncludeTagCheck),
                         static_cast<QWidget*>(e.TitleEdit), static_cast<QWidget*>(e.GenreCombo)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // The include-tag box starts unchecked, which keeps the tag fields off.
    EXPECT_FALSE(e.IncludeTagCheck->isChecked());
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

// At start the design's placeholder texts are replaced by built-in Chinese texts, and these are
// compared as exact strings, spaces and full-width brackets included.
TEST_F(StartUp, BuiltInTextsAndPicturesReplaceTheDesignTexts)
{
    const TEditorParts e = Parts();
    EXPECT_EQ(e.BusyText->text(), QString::fromUtf8("正在打开......"));
    EXPECT_EQ(e.PlayButton->text(), QString::fromUtf8("播 放"));
    EXPECT_EQ(e.StopButton->text(), QString::fromUtf8("停 止"));
    EXPECT_EQ(e.ProductLabel->text(), QStringLiteral("Tessary 2.2.0"));
    EXPECT_EQ(e.CloseButton->toolTip(), QString::fromUtf8("关闭（Ctrl+Q）"));  // names its key
    EXPECT_EQ(e.MinimiseButton->toolTip(), QString::fromUtf8("最小化"));
    EXPECT_EQ(e.FilePages->TabCaption(0), QString::fromUtf8("常规"));
    EXPECT_EQ(e.FilePages->TabCaption(1), QStringLiteral("ID3Tags V1"));
    EXPECT_EQ(e.FilePages->CurrentIndex(), 0);
    EXPECT_EQ(e.StatusLine->text(),
              QString::fromUtf8("点击“打开”选择MP3文件，拖动①和②设定起止点，然后点击“保存”新MP3文件。"));
    EXPECT_EQ(Editor->Messages().Ms_NotMP3, QString::fromUtf8("不是MP3文件"));

    // The Chinese texts ask for "宋体" 9 pt; the time fields keep the layout's font; bold stays bold.
    EXPECT_EQ(Editor->font().family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(Editor->font().pointSize(), 9);
    EXPECT_EQ(e.ProductLabel->font().family(), QString::fromUtf8("宋体"));
    EXPECT_TRUE(e.ProductLabel->font().bold());
    EXPECT_EQ(e.StartTimeEdit->font().family().toStdString(), "Tahoma");
    // A CJK family stands in for "宋体", so no glyph becomes a box.
    EXPECT_TRUE(QFontMetrics(Editor->font()).inFont(QChar(0x64AD)));

    // The expected faces come from the same drawing routine, using the built-in button texts and
    // the window's font, so this checks which image each button shows, not the drawing itself.
    const TEditorTexts t = BuiltInEditorTexts();
    const QList<QPixmap> faces = DrawButtonImageList({t.OpenButton, t.SaveButton, t.AboutButton}, Editor->font());
    ASSERT_EQ(faces.size(), 7);
    // The pixmaps are turned into images so that their pixels are compared.
    EXPECT_EQ(e.OpenButton->CurrentPicture().toImage(), faces[0].toImage());
    // The disabled save button shows image 4, not a greyed copy of its normal picture.
    EXPECT_EQ(e.SaveButton->CurrentPicture().toImage(), faces[4].toImage());
}

TEST_F(StartUp, GenreListHoldsTheTableInOrder)
{
    // There are 148 entries, at indexes 0 to 147, in the order of the genre table.
    ASSERT_EQ(Parts().GenreCombo->count(), 148);
    EXPECT_EQ(Parts().GenreCombo->itemText(0), QStringLiteral("Blues"));
    EXPECT_EQ(Parts().GenreCombo->itemText(12), QStringLiteral("Other"));
    EXPECT_EQ(Parts().GenreCombo->itemText(147), QStringLiteral("Synthpop"));
    // The value -1 means nothing in the list is selected before a file is opened.
    EXPECT_EQ(Parts().GenreCombo->currentIndex(), -1);
}

TEST_F(StartUp, CheckBoxSetByCodeSwitchesTheTagFields)
{
    const TEditorParts e = Parts();
    // Calling setChecked from code, with no click, must still switch all seven tag fields on.
    e.IncludeTagCheck->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(e.TitleEdit), static_cast<QWidget*>(e.ArtistEdit),
                       static_cast<QWidget*>(e.AlbumEdit), static_cast<QWidget*>(e.GenreCombo),
                       static_cast<QWidget*>(e.TrackEdit), static_cast<QWidget*>(e.YearEdit),
                       static_cast<QWidget*>(e.CommentEdit)})
        EXPECT_TRUE(w->isEnabled());
    // Unchecking turns the fields off again, and two of them stand for the rest.
    e.IncludeTagCheck->setChecked(false);
    EXPECT_FALSE(e.CommentEdit->isEnabled());
    EXPECT_FALSE(e.GenreCombo->isEnabled());
}

// A lone copy of the program, without picture files beside it, shows the built-in pictures
// and says nothing.
TEST(StartUpWithoutMarkers, LoneProgramShowsItsBuiltInPictures)
{
    // An empty temporary folder serves as the program's folder, so no marker picture files are
    // there to load.
    QTemporaryDir empty;
    SetAppFolder(empty.path() + QLatin1Char('/'));
    auto prompts = std::make_unique<TFakePrompts>();
    // A raw pointer is kept before ownership moves into the window, so the test can still read the
    // prompts' messages.
    TFakePrompts* seen = prompts.get();
    TEditorWindow editor(std::move(prompts));
    editor.show();
    // TEditorParts throws if any named widget is missing, which fails the test.
    const TEditorParts e(editor);
    // No message box appears, so the missing picture files are not reported.
    EXPECT_TRUE(seen->Messages.empty());
    EXPECT_EQ(e.StartMarker->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::Start, false)));
    EXPECT_EQ(e.EndMarker->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::End, false)));
    EXPECT_TRUE(editor.isVisible());
    for (QWidget* off : {static_cast<QWidget*>(e.StartMarker), static_cast<QWidget*>(e.EndMarker),
                         static_cast<QWidget*>(e.StartTimeCaption), static_cast<QWidget*>(e.EndTimeCaption),
                         static_cast<QWidget*>(e.StartTimeEdit), static_cast<QWidget*>(e.EndTimeEdit)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    editor.close();
}

TEST_F(StartUp, TabKeyFollowsTheLayoutsOrderWithTheMarkersAfterTheTrackBarAndSkipsTheChromeButtons)
{
    const TEditorParts e = Parts();
    // Ten minutes: the preview cannot end during the walk, however slowly it goes.
    Open(TenMinuteFile());
    // Answer 0 starts the preview at the start marker, which stands at 0 right after an open.
    Prompts->PlayStartAnswers = {0};
    e.PlayButton->click();  // Stop takes part only while a preview runs
    Editor->activateWindow();
    // Tab presses reach the focused widget only in an active window, and the 60 s wait only bounds
    // a failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get(), 60000));
    // Sets focus on the first widget, then presses Tab once for each expected widget and checks
    // where focus went after each press; the first walk ends back at StartTimeEdit, so the order
    // wraps round.
    auto walk = [&](QWidget* first, const QList<QWidget*>& expected) {
        first->setFocus();
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString() << " expected, got "
                                                         << QApplication::focusWidget()->objectName().toStdString();
        }
    };
    // Play, the track bar and Save are off while the preview runs.
    walk(e.StartTimeEdit, {e.EndTimeEdit, e.StopButton, e.StartMarker, e.EndMarker, e.FilePages, e.OpenButton,
                           e.AboutButton, e.StartTimeEdit});
    e.StopButton->click();
    // A tagged file: its tag fields are on.
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    // Page 1 is the "ID3Tags V1" page, which holds the tag fields.
    e.FilePages->SetCurrentIndex(1);
    walk(e.IncludeTagCheck, {e.TitleEdit, e.ArtistEdit, e.AlbumEdit, e.GenreCombo, e.TrackEdit, e.YearEdit, e.CommentEdit});
    // Close and minimise take no focus at all, which is why neither walk meets them.
    EXPECT_EQ(e.CloseButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(e.MinimiseButton->focusPolicy(), Qt::NoFocus);
}
