#include "BorderlessChrome.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "WindowMoveFollower.h"

namespace {
constexpr int CornerEllipse = 9;

// How many pixels the corner ellipse cuts off row `row` (counted from the shape's top or
// bottom edge): a pixel stays when its centre lies inside the ellipse of the corner box.
int CornerInset(int row, int ellipse)
{
    const double r = ellipse / 2.0;
    const double dy = row + 0.5 - r;
    const double reach = r * r - dy * dy;
    if (reach <= 0)
        return ellipse;  // not reached for rows inside the corner box
    const double inset = std::ceil(r - std::sqrt(reach) - 0.5);
    return std::max(0, static_cast<int>(inset));
}
}  // namespace

QRegion RoundedWindowRegion(const QRect& skinBounds)
{
    // Like a round rectangle from (L + 1, T + 1) to (R, B) that leaves out its right and
    // bottom edges: columns L + 1 .. R - 2, rows T + 1 .. B - 2 in pixel terms.
    const int left = skinBounds.left() + 1;
    const int top = skinBounds.top() + 1;
    const int right = skinBounds.left() + skinBounds.width() - 2;
    const int bottom = skinBounds.top() + skinBounds.height() - 2;
    if (right < left || bottom < top)
        return {};
    QRegion region(QRect(QPoint(left, top), QPoint(right, bottom)));
    const int rows = std::min(CornerEllipse / 2, (bottom - top + 1) / 2);
    for (int i = 0; i < rows; ++i) {
        const int inset = std::min(CornerInset(i, CornerEllipse), (right - left + 1) / 2);
        if (inset == 0)
            continue;
        for (int y : {top + i, bottom - i}) {
            region -= QRect(left, y, inset, 1);
            region -= QRect(right - inset + 1, y, inset, 1);
        }
    }
    return region;
}

void ApplyRoundedShape(QWidget* form, const QRect& skinBounds)
{
    form->setMask(RoundedWindowRegion(skinBounds));
}

void StartInteractiveMove(QWidget* form, QMouseEvent* press)
{
    QWidget* window = form->window();
    window->winId();  // the system move needs the native window
    QWindow* handle = window->windowHandle();
    // Qt asks the window manager for a move held by the left button; for any other
    // button that move would not end on release, so those move by our own following.
    const bool leftButton = !press || press->button() == Qt::LeftButton;
    if (leftButton && handle && handle->startSystemMove())
        return;
    // No window manager took the move (a bare X server, the offscreen platform):
    // follow the mouse ourselves until the button is released.
    if (press)
        TWindowMoveFollower::Start(window, press->globalPosition().toPoint());
}

void MinimiseApplication()
{
    // Every visible top-level window of the program leaves the screen; their shadows
    // (tool windows) follow their forms' state by themselves.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Tool || w->windowType() == Qt::ToolTip)
            continue;
        w->setWindowState((w->windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
    }
}
