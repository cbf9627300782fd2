#pragma once
#include <QElapsedTimer>

#include "TitleStrip.h"

class QLabel;
class TPictureButton;

// The band across the top of the editor: pressing it moves the window; it carries the
// product name and the minimise and close buttons. The minimise button minimises the
// program; the close button asks the window to close. A double-click asks the window to
// be maximised, or restored; the buttons keep to the right end however wide it is.
class TTitleBar : public TTitleStrip {
    Q_OBJECT
public:
    explicit TTitleBar(QWidget* parent);

signals:
    void CloseClicked();
    void DoubleClicked();

protected:
    // The window manager holds the pointer while it moves the window, so the second press
    // of a double-click is told by its time after the first.
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* FProduct = nullptr;
    TPictureButton* FMinimise = nullptr;
    TPictureButton* FClose = nullptr;
    QElapsedTimer FLastPress;
};
