// The About box: made and destroyed for every showing, with its shadow.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "AboutBox.h"
#include "AboutWidgets.h"
#include "BuiltInTexts.h"
#include "FormShadow.h"
#include "ModalDriver.h"
#include "PictureButton.h"
#include "TessaryVersion.h"
#include "TitleStrip.h"
#include "X11Stacking.h"

namespace {
// Counts the top-level TFormShadow windows. The tests compare this against a count taken before
// the box is shown, so shadows made elsewhere do not skew the result.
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

class AboutBox : public ::testing::Test {
protected:
    // Every test runs under the same override and resets it afterwards, so one test cannot leak
    // the setting into the next.
    void SetUp() override { SetCompositingManagerOverride(1); }
    void TearDown() override { SetCompositingManagerOverride(-1); }
};
}  // namespace

TEST_F(AboutBox, TwiceInARowLeavesNoShadowBehind)
{
    QWidget editor;
    editor.setGeometry(100, 100, 592, 452);
    // This count is taken before the loop, so each round must return to it rather than to zero.
    const int before = ShadowWindows();
    for (int round = 0; round < 2; ++round) {
        TFormShadow* seen = nullptr;
        // WhenModal is queued before ShowAboutBox because the show call blocks in the modal loop;
        // the action runs from inside that loop.
        WhenModal<TAboutBox>([&](TAboutBox* box) {
            seen = box->Shadow();
            ASSERT_NE(seen, nullptr);
            EXPECT_TRUE(seen->isVisible());
            // The editor is 592x452 at (100,100), so the 418x283 box is centred at (187,184). The
            // shadow sits 16 pixels further out on each side: (171,168), 450x315.
            EXPECT_EQ(seen->ShadowGeometry(), QRect(171, 168, 450, 315));
            EXPECT_EQ(ShadowWindows(), before + 1);
            QTest::keyClick(box, Qt::Key_Return);  // Enter closes like OK
        });
        // This returns only once the box has closed, so the checks below see the state after the
        // close.
        ShowAboutBox(&editor);
        EXPECT_NE(seen, nullptr) << round;
        // A closed box is no longer handed out, which shows it is made anew for each showing.
        EXPECT_EQ(ShownAboutBox(), nullptr);
        EXPECT_EQ(ShadowWindows(), before) << round;
    }
}

TEST_F(AboutBox, ParentDestroyedWhileShownLeavesNoBoxBehind)
{
    auto* editor = new QWidget;
    editor->setGeometry(100, 100, 592, 452);
    const int before = ShadowWindows();
    bool cleared = false;
    WhenModal<TAboutBox>([&](TAboutBox*) {
        delete editor;  // takes the box and its shadow with it
        cleared = ShownAboutBox() == nullptr;
    });
    // The test expects this call to return even though the parent is deleted inside the loop.
    ShowAboutBox(editor);
    EXPECT_TRUE(cleared);  // no dangling box is handed out meanwhile
    EXPECT_EQ(ShownAboutBox(), nullptr);
    EXPECT_EQ(ShadowWindows(), before);
}

TEST_F(AboutBox, CloseButtonAndEscapeCloseIt)
{
    WhenModal<TAboutBox>([](TAboutBox* box) {
        // (20,10) is inside the 40x20 close button.
        QTest::mouseClick(box->CloseButton(), Qt::LeftButton, {}, QPoint(20, 10));
    });
    ShowAboutBox();
    EXPECT_EQ(ShownAboutBox(), nullptr);
    WhenModal<TAboutBox>([](TAboutBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    ShowAboutBox();
    // This is an absolute zero, so it also relies on no shadows being left over from earlier
    // tests.
    EXPECT_EQ(ShadowWindows(), 0);
}

TEST_F(AboutBox, TextsFontsAndLayout)
{
    WhenModal<TAboutBox>([](TAboutBox* box) {
        EXPECT_EQ(box->size(), QSize(418, 283));
        EXPECT_EQ(PartOf<QLabel>(box, "ProductLabel")->text(), QStringLiteral("Tessary"));
        EXPECT_EQ(PartOf<QLabel>(box, "EditionLabel")->text(), QStringLiteral("免费版 " TESSARY_VERSION));
        EXPECT_EQ(PartOf<QPushButton>(box, "OkButton")->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(box->CloseButton()->toolTip(), QStringLiteral("关闭"));
        EXPECT_EQ(PartOf<TUrlLabel>(box, "HomepageLink")->text(), QStringLiteral("Homepage: ") + BuiltInAboutTexts().Homepage);
        EXPECT_EQ(PartOf<TUrlLabel>(box, "HomepageLink")->Target(), QUrl(BuiltInAboutTexts().Homepage));
        EXPECT_EQ(PartOf<TUrlLabel>(box, "EmailLink")->text(), QStringLiteral("Email: ") + BuiltInAboutTexts().Email);
        EXPECT_EQ(PartOf<TUrlLabel>(box, "EmailLink")->Target(), QUrl(QStringLiteral("mailto:") + BuiltInAboutTexts().Email));
        EXPECT_EQ(PartOf<QLabel>(box, "NoticeLabel")->text(), BuiltInAboutTexts().Notice);
        EXPECT_EQ(PartOf<QPushButton>(box, "OkButton")->font().family(), QStringLiteral("宋体"));  // the box font reaches OK
        EXPECT_EQ(PartOf<QLabel>(box, "ProductLabel")->font().pixelSize(), 32);                 // the title keeps its own
        EXPECT_TRUE(PartOf<TUrlLabel>(box, "HomepageLink")->font().underline());
        // The strip covers the top 105 rows across the full width of the box.
        EXPECT_EQ(PartOf(box, "TitleStrip")->geometry(), QRect(0, 0, 418, 105));
        // Every component answers to its own name, the separator line included.
        for (const char* name : {"SkinPicture", "ProductLabel", "EditionLabel", "HomepageLink", "EmailLink",
                                 "Separator", "NoticeLabel", "TitleStrip", "OkButton", "CloseButton"})
            EXPECT_NE(box->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(PartOf(box, "Separator")->geometry(), QRect(6, 228, 406, 1));
        EXPECT_EQ(PartOf<QLabel>(box, "ProductLabel")->geometry(), QRect(16, 32, 385, 45));
        EXPECT_EQ(PartOf<QLabel>(box, "EditionLabel")->geometry(), QRect(16, 74, 385, 23));
        EXPECT_EQ(PartOf<QPushButton>(box, "OkButton")->geometry(), QRect(172, 244, 75, 23));
        EXPECT_EQ(box->CloseButton()->geometry(), QRect(366, 1, 40, 20));
        // The strip lies over the product name; the link and the buttons are not under it.
        EXPECT_EQ(box->childAt(200, 50), PartOf(box, "TitleStrip"));
        EXPECT_EQ(box->childAt(PartOf<TUrlLabel>(box, "HomepageLink")->geometry().center()), PartOf<TUrlLabel>(box, "HomepageLink"));
        // (380,10) falls inside the close button, which spans x 366 to 406 and y 1 to 21.
        EXPECT_EQ(box->childAt(380, 10), box->CloseButton());
        // The middle of the box is inside its shape, but its rightmost column at the same height
        // is cut away.
        EXPECT_TRUE(box->mask().contains(QPoint(209, 141)));
        EXPECT_FALSE(box->mask().contains(QPoint(417, 141)));
        // Accepting ends the modal loop so that ShowAboutBox can return.
        box->accept();
    });
    ShowAboutBox();
}

TEST_F(AboutBox, DraggingTheProductNameMovesTheBox)
{
    QPoint start, end;
    WhenModal<TAboutBox>([&](TAboutBox* box) {
        start = box->pos();
        QWidget* strip = box->childAt(200, 50);
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(200, 50));
        // Built by hand so that the move reports the left button as held, as it would be during a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(240, 70), strip->mapToGlobal(QPointF(240, 70)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(240, 70));
        end = box->pos();
        // The shadow follows the moved box, staying 16 pixels up and to the left of it.
        EXPECT_EQ(box->Shadow()->ShadowGeometry().topLeft(), end - QPoint(16, 16));
        box->accept();
    });
    ShowAboutBox();
    // The press was at (200,50) and the release at (240,70), so the box moves by (40,20).
    EXPECT_EQ(end - start, QPoint(40, 20));
}

TEST_F(AboutBox, LinksOpenWithTheDesktopHandler)
{
    TUrlCatcher catcher;
    // QDesktopServices::openUrl sends https and mailto URLs to the catcher's Open slot instead of
    // the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    WhenModal<TAboutBox>([](TAboutBox* box) {
        QTest::mouseClick(PartOf<TUrlLabel>(box, "HomepageLink"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(PartOf<TUrlLabel>(box, "EmailLink"), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(box->isVisible());  // a link does not close the box
        box->accept();
    });
    ShowAboutBox();
    // The handlers are removed before the assertions, so a failing ASSERT cannot leave a handler
    // pointing at the catcher after it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    // The homepage was clicked first, so its URL comes first.
    ASSERT_EQ(catcher.Opened.size(), 2);
    EXPECT_EQ(catcher.Opened[0], QUrl(BuiltInAboutTexts().Homepage));
    EXPECT_EQ(catcher.Opened[1], QUrl(QStringLiteral("mailto:tessary@example.org")));
}

#include "AboutBoxTest.moc"
