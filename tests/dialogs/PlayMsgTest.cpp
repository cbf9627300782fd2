// The play-start dialog driven from inside its modal loop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "AppFolder.h"
#include "MarkerPictures.h"
#include "ModalDriver.h"
#include "PictureButton.h"
#include "UnitPlayMsg.h"

namespace {
// An editor stand-in that owns the dialog, as the main window does.
class PlayMsg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash makes the temporary folder the place where marker pictures are looked
        // up.
        SetAppFolder(Folder.path() + QLatin1Char('/'));
        Editor = new QWidget(nullptr, Qt::FramelessWindowHint);
        // The fixed geometry gives the placement checks known numbers.
        Editor->setGeometry(100, 100, 592, 452);
        Editor->show();
    }
    void TearDown() override
    {
        delete Editor;  // takes the dialog with it
        SetAppFolder(GetAppFolder());
    }
    void WriteMarker(TMarkerKind kind)
    {
        // Because this is an ASSERT in a void helper, a failure returns only from the helper and
        // not from the test.
        ASSERT_TRUE(DrawMarkerPicture(kind, true).save(Folder.filePath(MarkerFileName(kind, true)), "BMP"));
    }

    QTemporaryDir Folder;
    QWidget* Editor = nullptr;
};

// Lets callers pass key codes as plain ints, for example Qt::Key_Return.
void Press(TFrmPlayMsg* d, int key) { QTest::keyClick(d, static_cast<Qt::Key>(key)); }
}  // namespace

TEST_F(PlayMsg, FirstUseReturnsStartMarkerAndTheLastChoiceStays)
{
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) { Press(d, Qt::Key_Return); });
    // The first showing has the first choice checked, so Enter returns 0. The three radio buttons
    // map to 0, 1 and 2.
    EXPECT_EQ(ShowPlayStartDialog(Editor), 0);
    // After closing, the dialog is kept hidden under the editor rather than destroyed.
    TFrmPlayMsg* dialog = PlayMsgDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), Editor);
    EXPECT_FALSE(dialog->isVisible());

    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) {
        d->RadioButton2->click();
        QTest::mouseClick(d->BtnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 1);

    // Same object, end marker still checked: Enter confirms it again.
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) {
        EXPECT_TRUE(d->RadioButton2->isChecked());
        // Key_Enter confirms the choice just as Return does.
        Press(d, Qt::Key_Enter);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 1);
    // Still the same object as after the first showing.
    EXPECT_EQ(PlayMsgDialog(), dialog);

    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) {
        d->RadioButton3->click();
        Press(d, Qt::Key_Return);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 2);
}

TEST_F(PlayMsg, EveryOtherEndIsNoChoice)
{
    // Escape, the close button, Cancel and close() must each return -1.
    const std::function<void(TFrmPlayMsg*)> ends[] = {
        [](TFrmPlayMsg* d) { Press(d, Qt::Key_Escape); },
        [](TFrmPlayMsg* d) { QTest::mouseClick(d->CloseButton(), Qt::LeftButton, {}, QPoint(20, 10)); },
        [](TFrmPlayMsg* d) { QTest::mouseClick(d->BtnCancel, Qt::LeftButton); },
        [](TFrmPlayMsg* d) { d->close(); },
    };
    for (size_t i = 0; i < std::size(ends); ++i) {
        WhenModal<TFrmPlayMsg>(ends[i]);
        EXPECT_EQ(ShowPlayStartDialog(Editor), -1) << "way out " << i;
    }
    // OK with nothing checked is no choice either.
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) {
        // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is
        // switched off for the uncheck and then back on.
        d->RadioButton1->setAutoExclusive(false);
        d->RadioButton1->setChecked(false);
        d->RadioButton1->setAutoExclusive(true);
        Press(d, Qt::Key_Return);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), -1);
}

TEST_F(PlayMsg, LayoutTextsAndPlacement)
{
    WhenModal<TFrmPlayMsg>([this](TFrmPlayMsg* d) {
        EXPECT_EQ(d->size(), QSize(340, 180));
        EXPECT_TRUE(d->isModal());
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        // Centred on the editor: 100 + (592 - 340) / 2, 100 + (452 - 180) / 2.
        EXPECT_EQ(d->pos(), QPoint(226, 236));
        EXPECT_EQ(d->RadioButton1->text(), QStringLiteral("从起始标志开始播放"));
        EXPECT_EQ(d->RadioButton2->text(), QStringLiteral("从结束标志开始播放"));
        EXPECT_EQ(d->RadioButton3->text(), QStringLiteral("从当前位置开始播放"));
        EXPECT_EQ(d->BtnOk->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(d->BtnCancel->text(), QStringLiteral("取消(&C)"));
        EXPECT_EQ(d->CloseButton()->toolTip(), QStringLiteral("关闭"));
        EXPECT_EQ(d->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(d->font().pointSize(), 9);
        EXPECT_EQ(d->RadioButton1->font().pointSize(), 9);  // all controls take the dialog's font
        EXPECT_EQ(d->CloseButton()->geometry(), QRect(287, 1, 40, 20));
        EXPECT_EQ(d->CloseButton()->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(d->RadioButton1->geometry(), QRect(92, 52, 241, 17));
        EXPECT_EQ(d->BtnOk->geometry(), QRect(148, 141, 75, 23));
        // The rounded shape cuts the outer ring; a shadow follows the dialog.
        EXPECT_FALSE(d->mask().contains(QPoint(0, 90)));
        EXPECT_TRUE(d->mask().contains(QPoint(1, 90)));
        ASSERT_NE(d->Shadow(), nullptr);
        EXPECT_TRUE(d->Shadow()->Shown());
        // The shadow reaches 16 pixels past the dialog on each side: (226-16, 236-16) and 340+32
        // by 180+32.
        EXPECT_EQ(d->Shadow()->ShadowGeometry(), QRect(210, 220, 372, 212));
        // Image3 is drawn by code; its background is see-through.
        const QImage image3 = d->Image3->pixmap().toImage();
        EXPECT_EQ(image3.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(image3.pixel(0, 15)), 0);
        EXPECT_EQ(qAlpha(image3.pixel(8, 8)), 255);
        // The choice under the mouse is highlighted, and only while it is there.
        const QColor plain = d->RadioButton2->palette().color(QPalette::WindowText);
        // Enter and leave events are sent directly, so the hover highlight is tested without a
        // real mouse.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(d->RadioButton2, &enter);
        EXPECT_NE(d->RadioButton2->palette().color(QPalette::WindowText), plain);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(d->RadioButton2, &leave);
        EXPECT_EQ(d->RadioButton2->palette().color(QPalette::WindowText), plain);
        d->reject();
    });
    ShowPlayStartDialog(Editor);
    EXPECT_FALSE(PlayMsgDialog()->Shadow()->Shown());  // hidden with the dialog, kept for next time
    // Both checks must hold: hidden now, and not set to reappear.
    EXPECT_FALSE(PlayMsgDialog()->Shadow()->WouldShow());
}

TEST_F(PlayMsg, DestroyedWithItsEditorAndMadeAgainForTheNext)
{
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) { d->reject(); });
    ShowPlayStartDialog(Editor);
    ASSERT_NE(PlayMsgDialog(), nullptr);
    delete Editor;
    // Clearing the pointer makes TearDown's delete do nothing.
    Editor = nullptr;
    EXPECT_EQ(PlayMsgDialog(), nullptr);
    QWidget editor;
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) { Press(d, Qt::Key_Return); });
    // The next call builds a new dialog under the new parent, again returning 0 on Enter.
    EXPECT_EQ(ShowPlayStartDialog(&editor), 0);
    EXPECT_EQ(PlayMsgDialog()->parentWidget(), &editor);
}

TEST_F(PlayMsg, MarkerPicturesFromTheProgramFolder)
{
    struct Case {
        bool Start, End;
        bool Image1Shown, Image2Shown;
    };
    const Case cases[] = {{true, true, true, true},
                          {false, true, false, false},  // no start picture skips the end one
                          {true, false, true, false},
                          {false, false, false, false}};
    for (const Case& c : cases) {
        // The folder is emptied and remade for each case, so pictures from earlier cases cannot
        // carry over.
        QDir(Folder.path()).removeRecursively();
        QDir().mkpath(Folder.path());
        if (c.Start)
            WriteMarker(TMarkerKind::Start);
        if (c.End)
            WriteMarker(TMarkerKind::End);
        delete Editor;  // a fresh dialog loads the pictures again
        Editor = new QWidget;
        // The case is captured by value because the action runs later, from the timer inside the
        // modal loop.
        WhenModal<TFrmPlayMsg>([c](TFrmPlayMsg* d) {
            EXPECT_EQ(!d->Image1->pixmap().isNull(), c.Image1Shown) << c.Start << c.End;
            EXPECT_EQ(!d->Image2->pixmap().isNull(), c.Image2Shown) << c.Start << c.End;
            if (c.Image1Shown) {  // the bottom-left colour is see-through
                EXPECT_EQ(qAlpha(d->Image1->pixmap().toImage().pixel(0, 15)), 0);
            }
            d->reject();
        });
        ShowPlayStartDialog(Editor);
    }
}

TEST_F(PlayMsg, UnreadableStartPictureIsIgnored)
{
    // A file with the start marker's name that is not a readable picture. As in the case without a
    // start picture, the end picture is skipped too.
    QFile bad(Folder.filePath(QStringLiteral("MarkStart.bmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("BM not really a picture");
    bad.close();
    WriteMarker(TMarkerKind::End);
    WhenModal<TFrmPlayMsg>([](TFrmPlayMsg* d) {
        EXPECT_TRUE(d->Image1->pixmap().isNull());
        EXPECT_TRUE(d->Image2->pixmap().isNull());
        Press(d, Qt::Key_Return);
    });
    // Unreadable pictures do not change the answer: Enter still returns 0.
    EXPECT_EQ(ShowPlayStartDialog(Editor), 0);
}
