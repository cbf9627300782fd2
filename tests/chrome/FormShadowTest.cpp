// The shadow window following its form on the offscreen platform: position, size,
// visibility and when the picture is rebuilt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ShadowPicture.h"
#include "ShadowTestForm.h"
#include "X11Stacking.h"

namespace {
// The offscreen platform has no compositing manager; most cases pretend one runs so
// that the shadow window itself is shown and its real geometry can be checked.
class FormShadow : public ::testing::Test {
protected:
    // 1 makes the shadow act as if a compositing manager runs; -1 returns to real detection, which
    // finds none on the offscreen platform.
    void SetUp() override { SetCompositingManagerOverride(1); }
    void TearDown() override { SetCompositingManagerOverride(-1); }
};

// The shadow extends 16 pixels past the form on every side. For example, a 340 × 180 form at (100,
// 100) gets the rectangle (84, 84) of size 372 × 212.
QRect Expected(const QWidget& form)
{
    return QRect(form.pos() - QPoint(16, 16), form.size() + QSize(32, 32));
}

struct SizeCase {
    QSize Form, Shadow;
};
// Derived from the FormShadow fixture, so each size case also runs with the compositing override
// set.
class ShadowSizes : public FormShadow, public ::testing::WithParamInterface<SizeCase> {};
}  // namespace

TEST_P(ShadowSizes, ShownSixteenPixelsUpAndLeftOfTheForm)
{
    TShadowTestForm form(GetParam().Form);
    form.move(200, 150);
    // While the form is hidden, the shadow neither wants to show nor builds a picture.
    EXPECT_FALSE(form.Shadow->WouldShow());  // attached while hidden: nothing built yet
    EXPECT_EQ(form.Shadow->PictureBuilds(), 0);
    form.show();
    TFormShadow& shadow = *form.Shadow;
    EXPECT_TRUE(shadow.Shown());
    EXPECT_TRUE(shadow.WouldShow());
    EXPECT_TRUE(shadow.isVisible());
    // A form at (200, 150) puts the shadow at (184, 134); each expected size is the form's plus 32
    // in both directions.
    EXPECT_EQ(shadow.ShadowGeometry(), QRect(QPoint(184, 134), GetParam().Shadow));
    EXPECT_EQ(shadow.geometry(), shadow.ShadowGeometry());
    EXPECT_EQ(shadow.Picture().size(), GetParam().Shadow);
    EXPECT_EQ(shadow.PictureBuilds(), 1);
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, ShadowSizes,
                         ::testing::Values(SizeCase{{592, 452}, {624, 484}},
                                           SizeCase{{418, 283}, {450, 315}},
                                           SizeCase{{340, 180}, {372, 212}}));

// Checks only the window's flags and attributes; no form is attached and nothing is shown.
TEST_F(FormShadow, WindowIsClickThroughNeverActivatedAndWithoutTaskbarEntry)
{
    TFormShadow shadow;
    EXPECT_TRUE(shadow.isWindow());
    EXPECT_EQ(shadow.parentWidget(), nullptr);
    EXPECT_EQ(shadow.windowType(), Qt::Tool);
    const Qt::WindowFlags flags = shadow.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTransparentForInput);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(shadow.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(shadow.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(FormShadow, PictureFollowsTheRoundedOutline)
{
    TShadowTestForm form(QSize(340, 180));
    form.show();
    const QImage& p = form.Shadow->Picture();
    // Picture coordinates are offset by 16 because the picture starts 16 pixels left of and above
    // the form; (36, 36) lies under the form.
    EXPECT_EQ(qAlpha(p.pixel(16 + 20, 16 + 20)), 0);    // under the form: clear
    EXPECT_EQ(qAlpha(p.pixel(16 + 3, 16 + 1)), 0);      // first shown pixel of the top row
    EXPECT_GT(qAlpha(p.pixel(16 + 1, 16 + 1)), 0);      // the rounded corner carries shadow
    EXPECT_GT(qAlpha(p.pixel(16 + 0, 16 + 90)), 0);     // and so does the cut-away ring
    EXPECT_GT(qAlpha(p.pixel(16 + 170, 16 + 179)), 0);  // and so does the bottom ring
    const QRgb tinted = p.pixel(16 + 170, p.height() - 10);
    ASSERT_GT(qAlpha(tinted), 0);
    // The tinted pixel's red and blue equal the tint channels looked up in AlphaTable by the
    // pixel's own alpha, so the colour is scaled by the alpha.
    EXPECT_EQ(qRed(tinted), AlphaTable()[74][qAlpha(tinted)]);
    EXPECT_EQ(qBlue(tinted), AlphaTable()[161][qAlpha(tinted)]);
}

TEST_F(FormShadow, MoveReusesThePictureAndResizeRebuildsIt)
{
    TShadowTestForm form(QSize(340, 180));
    form.move(100, 100);
    form.show();
    // A move alone repositions the shadow and keeps the one picture already built.
    form.move(300, 260);
    EXPECT_EQ(form.Shadow->ShadowGeometry(), Expected(form));
    EXPECT_EQ(form.Shadow->geometry(), Expected(form));
    EXPECT_EQ(form.Shadow->PictureBuilds(), 1);
    form.resize(400, 200);
    // A 400 × 200 form at (300, 260) gives (284, 244) and 432 × 232; the size change forces a
    // second build.
    EXPECT_EQ(form.Shadow->ShadowGeometry(), QRect(284, 244, 432, 232));
    EXPECT_EQ(form.Shadow->PictureBuilds(), 2);
}

TEST_F(FormShadow, HideAndShowTakeTheShadowAlong)
{
    TShadowTestForm form(QSize(418, 283));
    form.move(50, 60);
    form.show();
    form.hide();
    EXPECT_FALSE(form.Shadow->WouldShow());
    EXPECT_FALSE(form.Shadow->isVisible());
    form.move(70, 80);  // moving a hidden form shows nothing
    EXPECT_FALSE(form.Shadow->isVisible());
    form.show();
    EXPECT_TRUE(form.Shadow->isVisible());
    EXPECT_EQ(form.Shadow->geometry(), Expected(form));
}

TEST_F(FormShadow, MinimisedOrMaximisedFormHasNoShadow)
{
    TShadowTestForm form(QSize(592, 452));
    form.move(120, 90);
    form.show();
    // In each state the shadow hides, and on return to the normal state it reappears exactly 16
    // pixels out from the form.
    for (const auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        form.setWindowState(state);
        EXPECT_FALSE(form.Shadow->WouldShow()) << state;
        EXPECT_FALSE(form.Shadow->isVisible()) << state;
        form.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(form.Shadow->isVisible()) << state;
        EXPECT_EQ(form.Shadow->geometry(), Expected(form)) << state;
    }
}

TEST_F(FormShadow, NoRebuildWhileMaximisedFittingPictureAfterRestoring)
{
    TShadowTestForm form(QSize(340, 180), false);
    form.show();
    form.setWindowState(Qt::WindowMaximized);
    QTest::qWait(50);  // the platform gives the maximised window the screen's size
    ASSERT_TRUE(form.isMaximized());
    ASSERT_NE(form.size(), QSize(340, 180));
    // The size change that comes with maximising builds no picture, because the shadow is hidden;
    // the picture keeps its 372 × 212 size.
    EXPECT_EQ(form.Shadow->PictureBuilds(), 1);
    EXPECT_EQ(form.Shadow->Picture().size(), QSize(372, 212));
    EXPECT_FALSE(form.Shadow->isVisible());
    form.setWindowState(Qt::WindowNoState);
    QTest::qWait(50);
    ASSERT_EQ(form.size(), QSize(340, 180));
    // Restoring builds again, and the picture again matches the restored 340 × 180 form plus 32.
    EXPECT_GT(form.Shadow->PictureBuilds(), 1);
    EXPECT_EQ(form.Shadow->Picture().size(), QSize(372, 212));
    EXPECT_TRUE(form.Shadow->isVisible());
    EXPECT_EQ(form.Shadow->geometry(), Expected(form));
}

TEST_F(FormShadow, MinimisingTheApplicationAndRestoring)
{
    TShadowTestForm a(QSize(340, 180)), b(QSize(418, 283));
    a.move(10, 20);
    b.move(400, 300);
    a.show();
    b.show();
    // Both forms are minimised and both shadows hide. A shadow itself is never minimised.
    MinimiseApplication();
    EXPECT_TRUE(a.isMinimized());
    EXPECT_TRUE(b.isMinimized());
    EXPECT_FALSE(a.Shadow->isVisible());
    EXPECT_FALSE(b.Shadow->isVisible());
    EXPECT_FALSE(a.Shadow->isMinimized());  // shadows are not windows of their own to the user
    a.showNormal();
    EXPECT_TRUE(a.Shadow->isVisible());
    // The form at (10, 20) puts its shadow at (-6, 4), partly off screen. b stays minimised, so
    // its shadow stays hidden.
    EXPECT_EQ(a.Shadow->geometry(), QRect(-6, 4, 372, 212));
    EXPECT_FALSE(b.Shadow->isVisible());
}

TEST_F(FormShadow, SameColourOrSameFormDoesNothing)
{
    TShadowTestForm form(QSize(340, 180));
    form.show();
    const QImage before = form.Shadow->Picture().copy();
    // Setting the colour already in use and the form already attached must trigger no rebuild; the
    // move after them must reuse the same picture.
    form.Shadow->SetShadowColor(ShadowTint);
    form.Shadow->SetForm(&form);
    form.move(form.pos() + QPoint(5, 5));
    EXPECT_EQ(form.Shadow->Picture(), before);
    EXPECT_EQ(form.Shadow->PictureBuilds(), 1);
}

TEST_F(FormShadow, ColourChangeRetintsWithoutNewBlur)
{
    TShadowTestForm form(QSize(340, 180));
    form.show();
    const QImage before = form.Shadow->Picture().copy();
    // According to the expected pixels, the low byte of this value is read as red.
    form.Shadow->SetShadowColor(0x0000FF);  // red
    const QImage& after = form.Shadow->Picture();
    EXPECT_EQ(form.Shadow->PictureBuilds(), 1);
    // Samples every seventh row and fifth column. Alpha must be unchanged, which shows there was
    // no new blur, and the colour must be red scaled by that alpha.
    for (int y = 0; y < after.height(); y += 7) {
        for (int x = 0; x < after.width(); x += 5) {
            const int alpha = qAlpha(before.pixel(x, y));
            ASSERT_EQ(qAlpha(after.pixel(x, y)), alpha);
            ASSERT_EQ(after.pixel(x, y), qRgba(alpha, 0, 0, alpha));
        }
    }
}

TEST_F(FormShadow, DetachingGivesTheFormItsEventsBack)
{
    TShadowTestForm form(QSize(340, 180));
    form.show();
    form.move(10, 10);
    // After detaching, one more move must reach the form exactly once, so the form's own handler
    // still runs.
    const int movesWithShadow = form.MoveEvents;
    form.Shadow->SetForm(nullptr);
    EXPECT_EQ(form.Shadow->Form(), nullptr);
    EXPECT_FALSE(form.Shadow->isVisible());
    const QRect left = form.Shadow->ShadowGeometry();
    form.move(200, 200);
    EXPECT_EQ(form.Shadow->ShadowGeometry(), left);  // no longer follows
    EXPECT_EQ(form.MoveEvents, movesWithShadow + 1);  // the form's own handler still runs
}

TEST_F(FormShadow, FormDestroyedBeforeItsShadow)
{
    // The shadow outlives the form, which is destroyed when the block ends. The shadow must then
    // drop it and hide.
    TFormShadow shadow;
    {
        QWidget form(nullptr, Qt::FramelessWindowHint);
        shadow.SetForm(&form);
        shadow.SetShown(true);
        form.show();
    }
    EXPECT_EQ(shadow.Form(), nullptr);
    EXPECT_FALSE(shadow.isVisible());
    shadow.SetShown(false);  // nothing to follow, nothing breaks
}

TEST(FormShadowWithoutCompositor, StaysHiddenButKeepsItsState)
{
    // 0 makes the shadow act as if no compositing manager runs. It stays hidden, yet it still
    // tracks whether it would show and where it would be.
    SetCompositingManagerOverride(0);
    TShadowTestForm form(QSize(340, 180));
    form.move(100, 100);
    form.show();
    EXPECT_FALSE(form.Shadow->isVisible());
    EXPECT_TRUE(form.Shadow->WouldShow());
    EXPECT_EQ(form.Shadow->ShadowGeometry(), QRect(84, 84, 372, 212));
    SetCompositingManagerOverride(-1);
    // The offscreen platform has no X server and so no compositing manager.
    EXPECT_FALSE(HasCompositingManager(&form));
}
