#pragma once
#include <QAbstractButton>
#include <QPixmap>

// A button drawn only from pictures: normal, hot (pointer over it) and disabled.
// A missing hot or disabled picture falls back to the normal one. With the focus, Enter
// presses it as Space does (in a dialog too, where Enter would otherwise press OK).
class TPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TPictureButton(QWidget* parent);

    void SetPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled = {});
    QPixmap CurrentPicture() const;
    bool IsHot() const { return FHot; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap FNormalPicture, FHotPicture, FDisabledPicture;
    bool FHot = false;
};
