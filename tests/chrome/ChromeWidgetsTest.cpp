// Title strip, picture buttons and the skin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PictureButton.h"
#include "SkinPainter.h"
#include "TitleStrip.h"
#include "WindowMoveFollower.h"

namespace {
// Tests compare pixmaps built from these images by cacheKey, so only the identity of the picture
// matters, not its colour.
QImage Solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
}  // namespace

// The offscreen platform, like a bare X server, runs no system move: the strip's window
// follows the mouse by itself, for any button.
TEST(TitleStrip, AnyButtonMovesTheWindowUntilRelease)
{
    // A fresh form for each button, so a move left over from the previous round cannot carry into
    // the next.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QWidget form(nullptr, Qt::FramelessWindowHint);
        form.resize(418, 283);
        form.move(100, 100);
        auto* strip = new TTitleStrip(&form);
        strip->setGeometry(0, 0, 418, 105);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

        QTest::mousePress(strip, button, {}, QPoint(20, 10));
        EXPECT_TRUE(TWindowMoveFollower::Active()) << button;
        // The event reports the button as still held, as a drag does. It moves the pointer by (50,
        // 30) from the press at (20, 10), so the form at (100, 100) must end at (150, 130).
        QMouseEvent move(QEvent::MouseMove, QPointF(70, 40), strip->mapToGlobal(QPointF(70, 40)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        EXPECT_EQ(form.pos(), QPoint(150, 130)) << button;
        QTest::mouseRelease(strip, button, {}, QPoint(70, 40));
        EXPECT_FALSE(TWindowMoveFollower::Active()) << button;

        // A move with no button held after the release must leave the form where the drag put it.
        QMouseEvent later(QEvent::MouseMove, QPointF(5, 5), strip->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &later);
        EXPECT_EQ(form.pos(), QPoint(150, 130)) << button;  // released: no more following
    }
}

TEST(TitleStrip, PressOnAControlOverTheStripDoesNotMove)
{
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(300, 200);
    auto* strip = new TTitleStrip(&form);
    strip->setGeometry(0, 0, 300, 105);
    auto* button = new TPictureButton(&form);  // made after the strip: lies over it
    button->setGeometry(250, 1, 40, 20);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The point (260, 10) in form coordinates lies inside the button at 250..290 × 1..21, so the
    // button takes the press and the strip never starts a move.
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(260, 10));
    EXPECT_FALSE(TWindowMoveFollower::Active());
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(260, 10));
}

TEST(PictureButton, ShowsNormalHotAndDisabledPictures)
{
    QWidget form;
    auto* button = new TPictureButton(&form);
    const QPixmap normal = QPixmap::fromImage(Solid({40, 20}, Qt::red));
    const QPixmap hot = QPixmap::fromImage(Solid({40, 20}, Qt::green));
    button->SetPictures(normal, hot);
    // The size hint equals the picture's size, 40 × 20.
    EXPECT_EQ(button->sizeHint(), QSize(40, 20));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    // Equal cacheKeys show the button returns the very pixmap it was given.
    EXPECT_EQ(button->CurrentPicture().cacheKey(), normal.cacheKey());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->IsHot());
    EXPECT_EQ(button->CurrentPicture().cacheKey(), hot.cacheKey());
    button->setEnabled(false);  // no disabled picture: the normal one stands in
    EXPECT_EQ(button->CurrentPicture().cacheKey(), normal.cacheKey());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHot());
}

TEST(PictureButton, ClickEmitsClicked)
{
    QWidget form;
    form.resize(100, 50);
    auto* button = new TPictureButton(&form);
    button->setGeometry(10, 10, 40, 20);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    form.show();
    // (5, 5) is in the button's own coordinates, inside its 40 × 20 area.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST(SkinPainter, RingFrameTitleBandBodyAndFoot)
{
    TSkinLayout layout;
    layout.Size = QSize(592, 452);
    const QImage skin = PaintSkin(layout);
    ASSERT_EQ(skin.size(), QSize(592, 452));
    EXPECT_EQ(skin.pixel(0, 0), qRgb(255, 0, 255));      // magenta ring
    EXPECT_EQ(skin.pixel(591, 451), qRgb(255, 0, 255));
    EXPECT_EQ(skin.pixel(1, 200), qRgb(74, 121, 161));   // frame in the shadow colour
    EXPECT_EQ(skin.pixel(300, 1), qRgb(74, 121, 161));
    EXPECT_EQ(skin.pixel(300, 2), qRgb(123, 207, 232));  // highlight line above the band
    // These points are two pixels in from each corner of the 592 × 452 skin. The highlight line at
    // row 2 does not reach the corners, so they keep the frame colour, and so do the bottom ones.
    for (const QPoint corner : {QPoint(2, 2), QPoint(589, 2), QPoint(2, 449), QPoint(589, 449)})
        EXPECT_EQ(skin.pixel(corner), qRgb(74, 121, 161)) << corner.x() << "," << corner.y();
    EXPECT_EQ(skin.pixel(300, 104), qRgb(25, 103, 147)); // dark line closing the band
    EXPECT_EQ(skin.pixel(300, 300), qRgb(255, 255, 255)); // white body
    // Only checked as not white; the exact blue is not fixed here.
    EXPECT_NE(skin.pixel(2, 300), qRgb(255, 255, 255));   // blue edge beside the body
    EXPECT_NE(skin.pixel(300, 440), qRgb(255, 255, 255)); // blue foot
}
