#pragma once
#include <QWidget>

// A transparent strip across the top of a borderless window: a press of any mouse
// button on it starts moving the window.
class TTitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit TTitleStrip(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
