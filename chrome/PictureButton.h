#pragma once
#include <QAbstractButton>
#include <QPixmap>

#include "KeyColour.h"

// A button drawn only from pictures: normal, hot (pointer over it) and disabled.
// A missing hot or disabled picture falls back to the normal one.
class TPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TPictureButton(QWidget* parent);

    void SetPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& disabled = {});
    // Pictures without alpha whose key-colour pixels (olive unless told) are see-through.
    void SetKeyedPictures(const QImage& normal, const QImage& hot, const QImage& disabled = {},
                          QRgb key = OliveKey);
    QPixmap CurrentPicture() const;
    bool IsHot() const { return FHot; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap FNormal, FHot_, FDisabled;
    bool FHot = false;
};
