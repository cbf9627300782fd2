#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Moves a window with the mouse until the button is released, for when the window
// system runs no interactive move of its own. It watches the program's mouse events
// (the pressed widget holds the implicit grab, so they all pass by) and deletes itself
// on release.
class TWindowMoveFollower : public QObject {
    Q_OBJECT
public:
    static void Start(QWidget* window, const QPoint& globalPress);
    static bool Active();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWindowMoveFollower(QWidget* window, const QPoint& globalPress);
    ~TWindowMoveFollower() override;
    void Stop();

    QPointer<QWidget> FWindow;
    QPoint FOffset;  // press point relative to the window's top-left corner
};
