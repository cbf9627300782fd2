/*
 * Keeps a translucent, click-through tool window beneath a borderless form as its shadow. SetForm
 * installs an event filter on the form, and its move, resize, show and state events all lead to
 * FormPosChanged. FormPosChanged rebuilds the picture through UpdateShadow only when the form's
 * size changed or FDirty is set, places the window ShadowMargin up and to the left of the form,
 * and recomputes FWouldShow. ApplyVisibility then shows the window only when a compositing manager
 * is present, and restacks it beneath the form on each fresh show. A colour change only retints
 * the existing picture.
 */
#include "FormShadow.h"

#include <QEvent>
#include <QPainter>

#include "ShadowPicture.h"
#include "X11Stacking.h"

TFormShadow::TFormShadow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
                           // The window manager neither places nor restacks the shadow:
                           // it is stacked beneath its form by KeepBeneathForm.
                           | Qt::X11BypassWindowManagerHint)
{
    // Together with the transparent fill in paintEvent, this lets the desktop show through
    // wherever the picture has no alpha.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("shadow"));
}

// Detaching first removes the event filter and the destroyed connection from the form and hides
// the shadow.
TFormShadow::~TFormShadow() { SetForm(nullptr); }

void TFormShadow::SetForm(QWidget* form)
{
    // Attaching the same form again does nothing, so the filter and connection are never installed
    // twice.
    if (form == FForm)
        return;
    if (FForm) {
        FForm->removeEventFilter(this);
        disconnect(FForm, &QObject::destroyed, this, nullptr);
        HideShadow();  // a shadow with no form to follow would linger where the form was
    }
    FForm = form;
    if (FForm) {
        FForm->installEventFilter(this);
        // A form destroyed before its shadow takes nothing of the shadow with it.
        connect(FForm, &QObject::destroyed, this, [this] {
            FForm = nullptr;
            HideShadow();
        });
    }
    // Forces the next UpdateShadow to rebuild the mask from the new form's shape, even when the
    // picture size already matches.
    FDirty = true;
    NudgeForm();
}

QWidget* TFormShadow::Form() const { return FForm; }

void TFormShadow::SetShadowColor(int color)
{
    if (color == FShadowColor)
        return;
    FShadowColor = color;
    // Passing false keeps the existing alpha and only recolours it, so no blur is redone.
    PaintShadow(false);
}

int TFormShadow::ShadowColor() const { return FShadowColor; }

void TFormShadow::SetShown(bool shown)
{
    if (shown == FShown)
        return;
    FShown = shown;
    NudgeForm();
}

bool TFormShadow::Shown() const { return FShown; }

bool TFormShadow::FormIsNormal() const
{
    // A null form counts as not normal, so every caller treats a detached shadow as hidden.
    return FForm
        && !(FForm->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Every update runs through the same steps as the form's own position changes.
void TFormShadow::NudgeForm()
{
    if (!FForm)
        return;
    if (!FormIsNormal())
        HideShadow();
    FormPosChanged();
}

void TFormShadow::HideShadow()
{
    FWouldShow = false;
    ApplyVisibility();
}

bool TFormShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FForm)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        FormPosChanged();
        break;
    case QEvent::Hide:
        HideShadow();
        break;
    case QEvent::WindowStateChange:
        NudgeForm();
        break;
    case QEvent::WindowActivate:
        if (FWouldShow)
            KeepBeneathForm();
        break;
    default:
        break;
    }
    return false;  // the form handles every event exactly as before
}

void TFormShadow::FormPosChanged()
{
    if (!FForm)
        return;
    const QPoint formPos = FForm->pos();
    // A maximised form skips the rebuild, but FWouldShow below still comes out false for it, so
    // the window hides.
    if (!(FForm->windowState() & Qt::WindowMaximized))
        UpdateShadow();
    if (!FPicture.isNull()) {
        // With m = ShadowMargin, a 300x200 form at (100, 50) gets a window at (100 − m, 50 − m)
        // sized (300 + 2m) x (200 + 2m), so the form sits centred over it.
        FGeometry = QRect(formPos - QPoint(ShadowMargin, ShadowMargin), FPicture.size());
        setGeometry(FGeometry);
    }
    // All four conditions must hold; a picture that was never built keeps the shadow hidden.
    FWouldShow = FShown && FormIsNormal() && FForm->isVisible() && !FPicture.isNull();
    ApplyVisibility();
}

void TFormShadow::UpdateShadow()
{
    if (!FShown || !FForm)
        return;
    const QSize wanted = ShadowPictureSize(FForm->size());
    // A new QImage holds no mask yet, so FDirty makes the rebuild below run into it.
    if (FPicture.size() != wanted) {
        FDirty = true;
        FPicture = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
    }
    if (!FDirty)
        return;  // a plain move reuses the picture
    FDirty = false;
    ++FPictureBuilds;
    BuildShadowMask(FPicture, FForm->size(), FForm->mask());
    PaintShadow(true);
}

void TFormShadow::PaintShadow(bool rebuildAlpha)
{
    // The shadow fades with the form's window opacity; without a form it is drawn fully opaque.
    FConstantAlpha = FForm ? FForm->windowOpacity() : 1.0;
    if (!FPicture.isNull())
        TintShadow(FPicture, FShadowColor, rebuildAlpha);
    update();
}

void TFormShadow::ApplyVisibility()
{
    const bool show = FWouldShow && HasCompositingManager(this);
    if (show && !isVisible()) {
        QWidget::show();
        KeepBeneathForm();  // a plain move keeps the stacking; only a fresh show restacks
    } else if (!show && isVisible()) {
        QWidget::hide();
    }
}

void TFormShadow::KeepBeneathForm()
{
    if (!FForm || !isVisible())
        return;
    // If the direct restack fails, raising the shadow first and the form after leaves the form on
    // top; the reverse order would cover the form.
    if (!RestackBelow(this, FForm)) {
        raise();
        FForm->raise();
    }
}

void TFormShadow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode overwrites instead of blending, so the fill clears every pixel to transparent
    // before the image is drawn.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (FPicture.isNull())
        return;
    painter.setOpacity(FConstantAlpha);
    painter.drawImage(0, 0, FPicture);
}
