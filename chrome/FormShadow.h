#pragma once
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "SkinColours.h"  // ShadowTint, the colour the windows give their shadows

// A soft tinted shadow window that follows a borderless form: 16 pixels larger on every
// side, click-through, never activated, kept directly beneath the form.
class TFormShadow : public QWidget {
    Q_OBJECT
public:
    TFormShadow();
    ~TFormShadow() override;

    // Attach to a form (replacing any earlier one), or detach with nullptr.
    void SetForm(QWidget* form);
    QWidget* Form() const;
    // A Windows COLORREF-style value: 0x00BBGGRR.
    void SetShadowColor(int color);
    int ShadowColor() const;
    // The form is showing (true) or hidden (false), as its show/hide notification says.
    void SetShown(bool shown);
    bool Shown() const;

    // What the shadow would show if the screen could draw it: without a compositing
    // manager the window itself stays hidden, but this state is kept all the same.
    bool WouldShow() const { return FWouldShow; }
    QRect ShadowGeometry() const { return FGeometry; }
    const QImage& Picture() const { return FPicture; }
    int PictureBuilds() const { return FPictureBuilds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FormIsNormal() const;
    void NudgeForm();
    void HideShadow();
    void FormPosChanged();
    void UpdateShadow();
    void PaintShadow(bool rebuildAlpha);
    void ApplyVisibility();
    void KeepBeneathForm();

    QPointer<QWidget> FForm;
    bool FShown = false;
    int FShadowColor = 0;
    bool FDirty = true;
    QImage FPicture;
    qreal FConstantAlpha = 1.0;
    bool FWouldShow = false;
    QRect FGeometry;
    int FPictureBuilds = 0;
};
