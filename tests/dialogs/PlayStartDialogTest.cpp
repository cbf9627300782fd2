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
#include "KeyColour.h"
#include "MarkerPictures.h"
#include "ModalDriver.h"
#include "PictureButton.h"
#include "PlayStartDialog.h"

namespace {
// An editor stand-in that owns the dialog, as the main window does.
class PlayStartDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own empty temporary folder as the program's folder, so marker
        // pictures written by one case are never found by another test's dialog.
        SetAppFolder(Folder.path() + QLatin1Char('/'));
        Editor = new QWidget(nullptr, Qt::FramelessWindowHint);
        // The editor's position and size here feed the centring arithmetic and the shadow
        // rectangle checked in LayoutTextsAndPlacement.
        Editor->setGeometry(100, 100, 592, 452);
        Editor->show();
    }
    void TearDown() override
    {
        // Editor may already be null when a test deleted it itself; deleting a null pointer does
        // nothing.
        delete Editor;  // takes the dialog with it
        SetAppFolder(GetAppFolder());
    }

    QTemporaryDir Folder;
    QWidget* Editor = nullptr;
};

// Each caller runs this from a callback given to WhenModal, so the key reaches the dialog while
// ShowPlayStartDialog is still blocked in its modal loop.
void Press(TPlayStartDialog* d, int key) { QTest::keyClick(d, static_cast<Qt::Key>(key)); }
}  // namespace

// The result is 0, 1 or 2 for the start, end and current-position choices. On first use the start
// choice is checked, so a bare Return gives 0.
TEST_F(PlayStartDialog, FirstUseReturnsStartMarkerAndTheLastChoiceStays)
{
    // The callback is registered before the call that shows the dialog, because that call does not
    // return until the dialog is closed.
    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) { Press(d, Qt::Key_Return); });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 0);
    TPlayStartDialog* dialog = ExistingPlayStartDialog();
    // Asserted rather than expected, so the test stops before a null dialog is dereferenced below.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), Editor);
    EXPECT_FALSE(dialog->isVisible());

    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) {
        PartOf<QRadioButton>(d, "FromEndChoice")->click();
        QTest::mouseClick(PartOf<QPushButton>(d, "OkButton"), Qt::LeftButton);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 1);

    // Same object, end marker still checked: Enter confirms it again.
    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) {
        EXPECT_TRUE(PartOf<QRadioButton>(d, "FromEndChoice")->isChecked());
        Press(d, Qt::Key_Enter);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 1);
    // The pointer matches the one taken after the first show, so the dialog is hidden between uses
    // and kept, not rebuilt.
    EXPECT_EQ(ExistingPlayStartDialog(), dialog);

    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) {
        PartOf<QRadioButton>(d, "FromCurrentChoice")->click();
        Press(d, Qt::Key_Return);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), 2);
}

TEST_F(PlayStartDialog, EveryOtherEndIsNoChoice)
{
    // The four ways out are Escape, a click on the close button, Cancel and a plain close(); each
    // must give -1.
    const std::function<void(TPlayStartDialog*)> ends[] = {
        [](TPlayStartDialog* d) { Press(d, Qt::Key_Escape); },
        [](TPlayStartDialog* d) { QTest::mouseClick(d->CloseButton(), Qt::LeftButton, {}, QPoint(20, 10)); },
        [](TPlayStartDialog* d) { QTest::mouseClick(PartOf<QPushButton>(d, "CancelButton"), Qt::LeftButton); },
        [](TPlayStartDialog* d) { d->close(); },
    };
    for (size_t i = 0; i < std::size(ends); ++i) {
        WhenModal<TPlayStartDialog>(ends[i]);
        // The index is added to the failure message to show which way out went wrong.
        EXPECT_EQ(ShowPlayStartDialog(Editor), -1) << "way out " << i;
    }
    // OK with nothing checked is no choice either.
    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) {
        // An auto-exclusive radio button cannot be unchecked while it is the checked one. Turning
        // exclusivity off for a moment leaves no choice checked; it is then restored.
        PartOf<QRadioButton>(d, "FromStartChoice")->setAutoExclusive(false);
        PartOf<QRadioButton>(d, "FromStartChoice")->setChecked(false);
        PartOf<QRadioButton>(d, "FromStartChoice")->setAutoExclusive(true);
        Press(d, Qt::Key_Return);
    });
    EXPECT_EQ(ShowPlayStartDialog(Editor), -1);
}

TEST_F(PlayStartDialog, LayoutTextsAndPlacement)
{
    WhenModal<TPlayStartDialog>([this](TPlayStartDialog* d) {
        EXPECT_EQ(d->size(), QSize(340, 180));
        EXPECT_TRUE(d->isModal());
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        // Centred on the editor: 100 + (592 - 340) / 2, 100 + (452 - 180) / 2.
        EXPECT_EQ(d->pos(), QPoint(226, 236));
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromStartChoice")->text(), QStringLiteral("从起始标志开始播放"));
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromEndChoice")->text(), QStringLiteral("从结束标志开始播放"));
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromCurrentChoice")->text(), QStringLiteral("从当前位置开始播放"));
        EXPECT_EQ(PartOf<QPushButton>(d, "OkButton")->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(PartOf<QPushButton>(d, "CancelButton")->text(), QStringLiteral("取消(&C)"));
        EXPECT_EQ(d->CloseButton()->toolTip(), QStringLiteral("关闭"));
        EXPECT_EQ(d->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(d->font().pointSize(), 9);
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromStartChoice")->font().pointSize(), 9);  // all controls take the dialog's font
        EXPECT_EQ(d->CloseButton()->geometry(), QRect(287, 1, 40, 20));
        EXPECT_EQ(d->CloseButton()->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromStartChoice")->geometry(), QRect(92, 52, 241, 17));
        EXPECT_EQ(PartOf<QPushButton>(d, "OkButton")->geometry(), QRect(148, 141, 75, 23));
        // The rounded shape cuts the outer ring; a shadow follows the dialog.
        EXPECT_FALSE(d->mask().contains(QPoint(0, 90)));
        EXPECT_TRUE(d->mask().contains(QPoint(1, 90)));
        ASSERT_NE(d->Shadow(), nullptr);
        EXPECT_TRUE(d->Shadow()->Shown());
        // The dialog lies at 226,236 with size 340x180. The shadow starts 16 pixels up and left of
        // it at 210,220 and is 372x212, which is 16 pixels wider on each side.
        EXPECT_EQ(d->Shadow()->ShadowGeometry(), QRect(210, 220, 372, 212));
        // The current-position picture is drawn by code; its background is see-through.
        const QImage image3 = PartOf<QLabel>(d, "CurrentPositionPicture")->pixmap().toImage();
        EXPECT_EQ(image3.size(), QSize(16, 16));
        // Pixel 0,15 is the bottom-left corner and must be fully transparent; the centre pixel 8,8
        // must be fully opaque.
        EXPECT_EQ(qAlpha(image3.pixel(0, 15)), 0);
        EXPECT_EQ(qAlpha(image3.pixel(8, 8)), 255);
        // The choice under the mouse is highlighted, and only while it is there.
        const QColor plain = PartOf<QRadioButton>(d, "FromEndChoice")->palette().color(QPalette::WindowText);
        // Enter and leave events are sent straight to the button, so the highlight check does not
        // depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(PartOf<QRadioButton>(d, "FromEndChoice"), &enter);
        EXPECT_NE(PartOf<QRadioButton>(d, "FromEndChoice")->palette().color(QPalette::WindowText), plain);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(PartOf<QRadioButton>(d, "FromEndChoice"), &leave);
        EXPECT_EQ(PartOf<QRadioButton>(d, "FromEndChoice")->palette().color(QPalette::WindowText), plain);
        // Rejecting ends the modal loop, which lets the ShowPlayStartDialog call below return.
        d->reject();
    });
    ShowPlayStartDialog(Editor);
    EXPECT_FALSE(ExistingPlayStartDialog()->Shadow()->Shown());  // hidden with the dialog, kept for next time
    EXPECT_FALSE(ExistingPlayStartDialog()->Shadow()->WouldShow());
}

// Once the editor is gone the dialog is gone as well, and ExistingPlayStartDialog reports null.
// The next show builds a new dialog under the new editor, and a Return again gives the start
// choice.
TEST_F(PlayStartDialog, DestroyedWithItsEditorAndMadeAgainForTheNext)
{
    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) { d->reject(); });
    ShowPlayStartDialog(Editor);
    ASSERT_NE(ExistingPlayStartDialog(), nullptr);
    delete Editor;
    // Cleared so that TearDown does not delete the editor a second time.
    Editor = nullptr;
    EXPECT_EQ(ExistingPlayStartDialog(), nullptr);
    QWidget editor;
    WhenModal<TPlayStartDialog>([](TPlayStartDialog* d) { Press(d, Qt::Key_Return); });
    EXPECT_EQ(ShowPlayStartDialog(&editor), 0);
    EXPECT_EQ(ExistingPlayStartDialog()->parentWidget(), &editor);
}

// The dialog finds its marker pictures as the window does: a file beside the program wins;
// a missing or unreadable one gives way to the built-in drawing, and nothing is said.
TEST_F(PlayStartDialog, MarkerPicturesAsTheWindowFindsThem)
{
    enum class TFile { Own, Missing, Unreadable };
    struct Case {
        TFile Start, End;
    };
    // Four cases cover both files present, a missing start file, an unreadable end file and both
    // files missing.
    const Case cases[] = {{TFile::Own, TFile::Own},
                          {TFile::Missing, TFile::Own},
                          {TFile::Own, TFile::Unreadable},
                          {TFile::Missing, TFile::Missing}};
    // A picture of the program's own is told from the built-in one by its grey.
    const auto expected = [](TMarkerKind kind, TFile file) {
        // Both sides get the same transparent background. Only the flag passed to
        // DrawMarkerPicture differs between a picture loaded from a file and the built-in one.
        return WithTransparentBackground(DrawMarkerPicture(kind, file != TFile::Own));
    };
    const auto shown = [](TPlayStartDialog* d, const char* name) {
        // The shown pixmap is converted to an ARGB32 image before it is compared.
        return PartOf<QLabel>(d, name)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (const Case& c : cases) {
        // The folder is wiped and made again for each case; otherwise a file written for an
        // earlier case would still be found in a later Missing case.
        QDir(Folder.path()).removeRecursively();
        QDir().mkpath(Folder.path());
        for (auto [kind, file] : {std::pair(TMarkerKind::Start, c.Start), std::pair(TMarkerKind::End, c.End)}) {
            QFile out(Folder.filePath(MarkerFileName(kind, true)));
            if (file == TFile::Own) {
                ASSERT_TRUE(DrawMarkerPicture(kind, false).save(&out, "BMP"));
            } else if (file == TFile::Unreadable) {
                // The bytes start like a bitmap but are not one. Loading them fails, and the
                // dialog must fall back to the built-in drawing without showing a message.
                ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("BM not really a picture") > 0);
            }
        }
        delete Editor;  // a fresh dialog loads the pictures again
        Editor = new QWidget;
        WhenModal<TPlayStartDialog>([&](TPlayStartDialog* d) {
            const QImage start = shown(d, "StartMarkerPicture");
            // Both file states are printed with a failure so the failing case can be identified.
            EXPECT_EQ(start, expected(TMarkerKind::Start, c.Start)) << int(c.Start) << int(c.End);
            EXPECT_EQ(shown(d, "EndMarkerPicture"), expected(TMarkerKind::End, c.End)) << int(c.Start) << int(c.End);
            EXPECT_EQ(qAlpha(start.pixel(0, 15)), 0);  // the bottom-left colour is see-through
            d->reject();
        });
        ShowPlayStartDialog(Editor);
    }
}
