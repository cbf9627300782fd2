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
#include "MarkerImage.h"
#include "MarkerPictures.h"
#include "PictureButton.h"
#include "SidePageControl.h"
#include "TimeField.h"
#include "TrackBar.h"

using StartUp = EditorTest;

TEST_F(StartUp, WindowIsFramelessFixedAndInTheNoFileState)
{
    TFrmMP3Editor& e = *Editor;
    EXPECT_EQ(e.size(), QSize(592, 452));
    EXPECT_TRUE(e.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Tessary"));

    EXPECT_EQ(e.ImageStart->x(), 129);
    EXPECT_EQ(e.ImageEnd->x(), 560);
    EXPECT_EQ(e.ImageStart->Picture(),
              WithTransparentBackground(DrawMarkerPicture(TMarkerKind::Start, false)));
    EXPECT_EQ(e.ImageEnd->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::End, false)));
    for (const QString& text : {e.RzMaskEdit1->text(), e.RzMaskEdit2->text(), e.Label1->text()})
        EXPECT_EQ(text, QStringLiteral("000:00:00.000"));
    EXPECT_FALSE(e.TrackBarPos->isEnabled());
    EXPECT_EQ(e.TrackBarPos->maximum(), 100);
    EXPECT_FALSE(e.ImageFileState2->isHidden());
    EXPECT_TRUE(e.ImageFileState1->isHidden());
    EXPECT_TRUE(e.PanelState->isHidden());
    EXPECT_FALSE(e.TimerPos->isActive());
    EXPECT_EQ(e.StartTime(), 0);
    EXPECT_EQ(e.EndTime(), 0);

    // Of the buttons only open, about, close and minimise react.
    for (QWidget* on : {static_cast<QWidget*>(e.BtnOpenMp3), static_cast<QWidget*>(e.BtnAbout),
                        static_cast<QWidget*>(e.RzBmpButton1), static_cast<QWidget*>(e.RzBmpButton2),
                        static_cast<QWidget*>(e.RzPageControl1)})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QWidget* off : {static_cast<QWidget*>(e.BtnSaveMp3), static_cast<QWidget*>(e.BtnPlayStart),
                         static_cast<QWidget*>(e.BtnStop), static_cast<QWidget*>(e.ImageStart),
                         static_cast<QWidget*>(e.ImageEnd), static_cast<QWidget*>(e.LabelStart),
                         static_cast<QWidget*>(e.LabelEnd), static_cast<QWidget*>(e.RzMaskEdit1),
                         static_cast<QWidget*>(e.RzMaskEdit2), static_cast<QWidget*>(e.RzCheckBox1),
                         static_cast<QWidget*>(e.RzEdit1), static_cast<QWidget*>(e.RzComboBox1)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(e.RzCheckBox1->isChecked());
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

TEST_F(StartUp, BuiltInTextsAndPicturesReplaceTheDesignTexts)
{
    TFrmMP3Editor& e = *Editor;
    EXPECT_EQ(e.Label25->text(), QString::fromUtf8("正在打开......"));
    EXPECT_EQ(e.BtnPlayStart->text(), QString::fromUtf8("播 放"));
    EXPECT_EQ(e.BtnStop->text(), QString::fromUtf8("停 止"));
    EXPECT_EQ(e.Label11->text(), QStringLiteral("Tessary 2.2.0"));
    EXPECT_EQ(e.RzBmpButton1->toolTip(), QString::fromUtf8("关闭"));
    EXPECT_EQ(e.RzBmpButton2->toolTip(), QString::fromUtf8("最小化"));
    EXPECT_EQ(e.RzPageControl1->TabCaption(0), QString::fromUtf8("常规"));
    EXPECT_EQ(e.RzPageControl1->TabCaption(1), QStringLiteral("ID3Tags V1"));
    EXPECT_EQ(e.RzPageControl1->CurrentIndex(), 0);
    EXPECT_EQ(e.Label12->text(),
              QString::fromUtf8("点击“打开”选择MP3文件，拖动①和②设定起止点，然后点击“保存”新MP3文件。"));
    EXPECT_EQ(e.Messages().Ms_NotMP3, QString::fromUtf8("不是MP3文件"));

    // The Chinese texts ask for "宋体" 9 pt; the time fields keep the layout's font; bold stays bold.
    EXPECT_EQ(e.font().family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(e.font().pointSize(), 9);
    EXPECT_EQ(e.Label11->font().family(), QString::fromUtf8("宋体"));
    EXPECT_TRUE(e.Label11->font().bold());
    EXPECT_EQ(e.RzMaskEdit1->font().family().toStdString(), "Tahoma");
    // A CJK family stands in for "宋体", so no glyph becomes a box.
    EXPECT_TRUE(QFontMetrics(e.font()).inFont(QChar(0x64AD)));

    ASSERT_EQ(e.ImageList1.size(), 7);
    EXPECT_EQ(e.BtnOpenMp3->CurrentPicture().toImage(), e.ImageList1[0].toImage());
    // The disabled save button shows image 4, not a greyed copy of its normal picture.
    EXPECT_EQ(e.BtnSaveMp3->CurrentPicture().toImage(), e.ImageList1[4].toImage());
}

TEST_F(StartUp, GenreListHoldsTheTableInOrder)
{
    ASSERT_EQ(Editor->RzComboBox1->count(), 148);
    EXPECT_EQ(Editor->RzComboBox1->itemText(0), QStringLiteral("Blues"));
    EXPECT_EQ(Editor->RzComboBox1->itemText(12), QStringLiteral("Other"));
    EXPECT_EQ(Editor->RzComboBox1->itemText(147), QStringLiteral("Synthpop"));
    EXPECT_EQ(Editor->RzComboBox1->currentIndex(), -1);
}

TEST_F(StartUp, CheckBoxSetByCodeSwitchesTheTagFields)
{
    TFrmMP3Editor& e = *Editor;
    e.RzCheckBox1->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(e.RzEdit1), static_cast<QWidget*>(e.RzEdit2),
                       static_cast<QWidget*>(e.RzEdit3), static_cast<QWidget*>(e.RzComboBox1),
                       static_cast<QWidget*>(e.RzEdit5), static_cast<QWidget*>(e.RzEdit6),
                       static_cast<QWidget*>(e.RzEdit7)})
        EXPECT_TRUE(w->isEnabled());
    e.RzCheckBox1->setChecked(false);
    EXPECT_FALSE(e.RzEdit7->isEnabled());
    EXPECT_FALSE(e.RzComboBox1->isEnabled());
}

// A lone copy of the program, without picture files beside it, shows the built-in pictures
// and says nothing.
TEST(StartUpWithoutMarkers, LoneProgramShowsItsBuiltInPictures)
{
    QTemporaryDir empty;
    SetAppFolder(empty.path() + QLatin1Char('/'));
    auto prompts = std::make_unique<TFakePrompts>();
    TFakePrompts* seen = prompts.get();
    TFrmMP3Editor editor(std::move(prompts));
    editor.show();
    EXPECT_TRUE(seen->Messages.empty());
    EXPECT_EQ(editor.ImageStart->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::Start, false)));
    EXPECT_EQ(editor.ImageEnd->Picture(), WithTransparentBackground(DrawMarkerPicture(TMarkerKind::End, false)));
    EXPECT_TRUE(editor.isVisible());
    for (QWidget* off : {static_cast<QWidget*>(editor.ImageStart), static_cast<QWidget*>(editor.ImageEnd),
                         static_cast<QWidget*>(editor.LabelStart), static_cast<QWidget*>(editor.LabelEnd),
                         static_cast<QWidget*>(editor.RzMaskEdit1), static_cast<QWidget*>(editor.RzMaskEdit2)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    editor.close();
}

TEST_F(StartUp, TabKeyFollowsTheLayoutsOrderAndSkipsTheChromeButtons)
{
    TFrmMP3Editor& e = *Editor;
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    Prompts->PlayStartAnswers = {0};
    e.BtnPlayStart->click();  // Stop takes part only while a preview runs
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    auto walk = [&](QWidget* first, const QList<QWidget*>& expected) {
        first->setFocus();
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString() << " expected, got "
                                                         << QApplication::focusWidget()->objectName().toStdString();
        }
    };
    // Play, the track bar and Save are off while the preview runs.
    walk(e.RzMaskEdit1, {e.RzMaskEdit2, e.BtnStop, e.RzPageControl1, e.BtnOpenMp3, e.BtnAbout, e.RzMaskEdit1});
    e.BtnStop->click();
    e.RzPageControl1->SetCurrentIndex(1);
    walk(e.RzCheckBox1, {e.RzEdit1, e.RzEdit2, e.RzEdit3, e.RzComboBox1, e.RzEdit5, e.RzEdit6, e.RzEdit7});
    EXPECT_EQ(e.RzBmpButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(e.RzBmpButton2->focusPolicy(), Qt::NoFocus);
}
