/*
 * Drags a window by following the mouse. Start replaces any running follower with a new one that
 * filters every application event. Each mouse move puts the window's top-left corner at the cursor
 * minus the offset taken at the press. A release that leaves no button held, or a move with none
 * held, calls Stop, which unhooks the filter and schedules deletion. Current points to the one
 * live follower.
 */
#include "WindowMoveFollower.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
TWindowMoveFollower* Current = nullptr;
}

void TWindowMoveFollower::Start(QWidget* window, const QPoint& globalPress)
{
    // Deleting the previous follower first means at most one filter is installed at a time.
    delete Current;
    Current = new TWindowMoveFollower(window, globalPress);
}

bool TWindowMoveFollower::Active() { return Current != nullptr; }

TWindowMoveFollower::TWindowMoveFollower(QWidget* window, const QPoint& globalPress)
    : FWindow(window), FOffset(globalPress - window->pos())
{
    qApp->installEventFilter(this);
}

TWindowMoveFollower::~TWindowMoveFollower()
{
    qApp->removeEventFilter(this);
    if (Current == this)
        Current = nullptr;
}

void TWindowMoveFollower::Stop()
{
    qApp->removeEventFilter(this);
    if (Current == this)
        Current = nullptr;
    deleteLater();
}

bool TWindowMoveFollower::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!FWindow || move->buttons() == Qt::NoButton) {
            // Stop only schedules deletion, so the object stays valid until this call returns.
            Stop();  // the release went elsewhere
            break;
        }
        FWindow->move(move->globalPosition().toPoint() - FOffset);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            Stop();
        break;
    default:
        break;
    }
    // Events are never consumed, so widgets still receive every mouse event.
    return false;
}
