// The About box: made and destroyed for every showing, with its shadow.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "AboutWidgets.h"
#include "ModalDriver.h"
#include "PictureButton.h"
#include "TitleStrip.h"
#include "UnitAbout.h"
#include "ufrmShadowFrame.h"
#include "X11Stacking.h"

namespace {
// Counts the top-level TFormShadow windows. Tests compare this with a count taken before showing
// the box, so shadows made elsewhere do not matter.
int ShadowWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<TFormShadow*>(w) != nullptr;
    return count;
}

// Catches what the link labels hand to the desktop.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed over, in click order.
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

class About : public ::testing::Test {
protected:
    // Each test sets the same override and resets it afterwards, so the setting does not carry
    // from one test to another.
    void SetUp() override { SetCompositingManagerOverride(1); }
    void TearDown() override { SetCompositingManagerOverride(-1); }
};
}  // namespace

TEST_F(About, TwiceInARowLeavesNoShadowBehind)
{
    QWidget editor;
    editor.setGeometry(100, 100, 592, 452);
    const int before = ShadowWindows();
    for (int round = 0; round < 2; ++round) {
        TFormShadow* seen = nullptr;
        // The action is queued before ShowAboutBox, which blocks in the modal loop until the box
        // closes.
        WhenModal<TFrmAbout>([&](TFrmAbout* box) {
            seen = box->Shadow();
            ASSERT_NE(seen, nullptr);
            EXPECT_TRUE(seen->isVisible());
            // A 418x283 box centred on the 592x452 editor at (100,100) sits at (187,184). The
            // shadow reaches 16 pixels further on each side: (171,168), 450x315.
            EXPECT_EQ(seen->ShadowGeometry(), QRect(171, 168, 450, 315));
            EXPECT_EQ(ShadowWindows(), before + 1);
            QTest::keyClick(box, Qt::Key_Return);  // Enter closes like OK
        });
        ShowAboutBox(&editor);
        EXPECT_NE(seen, nullptr) << round;
        // A box that has closed is no longer handed out, so the next round makes a fresh one.
        EXPECT_EQ(AboutBox(), nullptr);
        EXPECT_EQ(ShadowWindows(), before) << round;
    }
}

TEST_F(About, ParentDestroyedWhileShownLeavesNoBoxBehind)
{
    auto* editor = new QWidget;
    editor->setGeometry(100, 100, 592, 452);
    const int before = ShadowWindows();
    bool cleared = false;
    WhenModal<TFrmAbout>([&](TFrmAbout*) {
        delete editor;  // takes the box and its shadow with it
        cleared = AboutBox() == nullptr;
    });
    // This call is expected to return even though the parent is deleted inside the modal loop.
    ShowAboutBox(editor);
    EXPECT_TRUE(cleared);  // no dangling box is handed out meanwhile
    EXPECT_EQ(AboutBox(), nullptr);
    EXPECT_EQ(ShadowWindows(), before);
}

TEST_F(About, CloseButtonAndEscapeCloseIt)
{
    WhenModal<TFrmAbout>([](TFrmAbout* box) {
        // (20,10) lies inside the 40x20 close button.
        QTest::mouseClick(box->CloseButton(), Qt::LeftButton, {}, QPoint(20, 10));
    });
    ShowAboutBox();
    EXPECT_EQ(AboutBox(), nullptr);
    WhenModal<TFrmAbout>([](TFrmAbout* box) { QTest::keyClick(box, Qt::Key_Escape); });
    ShowAboutBox();
    // This is an absolute count, so it also needs earlier tests to have left no shadows behind.
    EXPECT_EQ(ShadowWindows(), 0);
}

TEST_F(About, TextsFontsAndLayout)
{
    WhenModal<TFrmAbout>([](TFrmAbout* box) {
        EXPECT_EQ(box->size(), QSize(418, 283));
        EXPECT_EQ(box->RzLabel1->text(), QStringLiteral("Tessary"));
        EXPECT_EQ(box->RzLabel2->text(), QStringLiteral("免费版 2.2.0"));
        EXPECT_EQ(box->BtnOk->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(box->CloseButton()->toolTip(), QStringLiteral("关闭"));
        EXPECT_EQ(box->RzURLLabel1->text(), QStringLiteral("Homepage: ") + AboutHomepage());
        EXPECT_EQ(box->RzURLLabel1->Target(), QUrl(AboutHomepage()));
        EXPECT_EQ(box->RzURLLabel2->text(), QStringLiteral("Email: ") + AboutEmail());
        EXPECT_EQ(box->RzURLLabel2->Target(), QUrl(QStringLiteral("mailto:") + AboutEmail()));
        EXPECT_EQ(box->Label1->text(), AboutNotice());
        EXPECT_EQ(box->BtnOk->font().family(), QStringLiteral("宋体"));  // the box font reaches OK
        EXPECT_EQ(box->RzLabel1->font().pixelSize(), 32);                 // the title keeps its own
        EXPECT_TRUE(box->RzURLLabel1->font().underline());
        // Label10 covers the top 105 rows of the box.
        EXPECT_EQ(box->Label10->geometry(), QRect(0, 0, 418, 105));
        // Every component answers to its own name, the separator line included.
        for (const char* name : {"FS", "RzLabel1", "RzLabel2", "RzURLLabel1", "RzURLLabel2",
                                 "RzSeparator1", "Label1", "Label10", "BtnOk", "BtnSysClose"})
            EXPECT_NE(box->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(box->RzSeparator1->geometry(), QRect(6, 228, 406, 1));
        EXPECT_EQ(box->RzLabel1->geometry(), QRect(16, 32, 385, 45));
        EXPECT_EQ(box->RzLabel2->geometry(), QRect(16, 74, 385, 23));
        EXPECT_EQ(box->BtnOk->geometry(), QRect(172, 244, 75, 23));
        EXPECT_EQ(box->CloseButton()->geometry(), QRect(366, 1, 40, 20));
        // The strip lies over the product name; the link and the buttons are not under it.
        EXPECT_EQ(box->childAt(200, 50), box->Label10);
        EXPECT_EQ(box->childAt(box->RzURLLabel1->geometry().center()), box->RzURLLabel1);
        EXPECT_EQ(box->childAt(380, 10), box->CloseButton());
        // The middle of the box is inside its shape; the rightmost column at the same height is
        // not.
        EXPECT_TRUE(box->mask().contains(QPoint(209, 141)));
        EXPECT_FALSE(box->mask().contains(QPoint(417, 141)));
        // Accepting ends the modal loop so that ShowAboutBox returns.
        box->accept();
    });
    ShowAboutBox();
}

TEST_F(About, DraggingTheProductNameMovesTheBox)
{
    QPoint start, end;
    WhenModal<TFrmAbout>([&](TFrmAbout* box) {
        start = box->pos();
        QWidget* strip = box->childAt(200, 50);
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 50));
        // Built by hand so that the move carries the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(240, 70), strip->mapToGlobal(QPointF(240, 70)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(240, 70));
        end = box->pos();
        // The shadow stays 16 pixels up and to the left of the moved box.
        EXPECT_EQ(box->Shadow()->ShadowGeometry().topLeft(), end - QPoint(16, 16));
        box->accept();
    });
    ShowAboutBox();
    // The pointer travelled from (200,50) to (240,70), a move of (40,20).
    EXPECT_EQ(end - start, QPoint(40, 20));
}

TEST_F(About, LinksOpenWithTheDesktopHandler)
{
    TUrlCatcher catcher;
    // openUrl for these two schemes now reaches the catcher instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    WhenModal<TFrmAbout>([](TFrmAbout* box) {
        QTest::mouseClick(box->RzURLLabel1, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(box->RzURLLabel2, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(box->isVisible());  // a link does not close the box
        box->accept();
    });
    ShowAboutBox();
    // The handlers are removed before any ASSERT can return early, so none is left pointing at the
    // destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.Opened.size(), 2);
    EXPECT_EQ(catcher.Opened[0], QUrl(AboutHomepage()));
    EXPECT_EQ(catcher.Opened[1], QUrl(QStringLiteral("mailto:tessary@example.org")));
}

#include "AboutTest.moc"
