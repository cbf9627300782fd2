#pragma once
#include <QImage>
#include <QWidget>

// A marker picture that reports mouse presses, moves and releases. While a button is held
// the moves keep coming even after the pointer has left the picture. It takes the focus
// (shown by a dotted frame) and reports Left and Right as steps: alone the smallest, with
// Shift the next size, with Ctrl the one after, with Ctrl+Shift the largest.
class TMarkerImage : public QWidget {
    Q_OBJECT
public:
    explicit TMarkerImage(QWidget* parent);
    void SetPicture(const QImage& picture);
    QImage Picture() const { return FPicture; }

signals:
    // pos is in the marker's own client coordinates.
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(Qt::MouseButton button, QPoint pos);
    // direction -1 (Left) or +1 (Right); size 0 (smallest) to 3 (largest).
    void Step(int direction, int size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage FPicture;
};
