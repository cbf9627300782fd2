/*
 * Builds the title band's bold product label and two picture buttons, and turns presses on the
 * band into window actions. Timing between presses decides a double-click, since the window
 * manager takes the pointer on the first press.
 */
#include "TitleBar.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "BorderlessChrome.h"
#include "BuiltInTexts.h"
#include "EditorPictures.h"
#include "KeyListTexts.h"
#include "PictureButton.h"
#include "Placing.h"

TTitleBar::TTitleBar(QWidget* parent) : TTitleStrip(parent)
{
    setObjectName(QStringLiteral("TitleStrip"));
    const TEditorTexts t = BuiltInEditorTexts();

    FProduct = new QLabel(t.ProductTitle, this);
    SetTextColour(FProduct, Qt::white);
    QFont bold;  // only the weight is its own; family and size come from the window
    bold.setBold(true);
    FProduct->setFont(bold);
    // A press on the name does not move the window, as on any control over the strip.
    FProduct->setAttribute(Qt::WA_NoMousePropagation);
    Place(FProduct, "ProductLabel", 12, 8);

    FMinimise = Place(new TPictureButton(this), "MinimiseButton", 513, 1, 27, 20);
    FMinimise->SetPictures(DrawChromeButton(false, false), DrawChromeButton(false, true));
    FMinimise->setToolTip(t.MinimiseHint);
    FMinimise->setAccessibleName(t.MinimiseHint);
    FClose = Place(new TPictureButton(this), "CloseButton", 540, 1, 40, 20);
    FClose->SetPictures(DrawChromeButton(true, false), DrawChromeButton(true, true));
    FClose->setToolTip(HintWithKeys(t.CloseHint, {BuiltInKeyNames().Quit}));
    FClose->setAccessibleName(t.CloseHint);
    // The close and minimise buttons are skipped by Tab.
    FMinimise->setFocusPolicy(Qt::NoFocus);
    FClose->setFocusPolicy(Qt::NoFocus);

    connect(FMinimise, &QAbstractButton::clicked, this, [] { MinimiseApplication(); });
    connect(FClose, &QAbstractButton::clicked, this, &TTitleBar::CloseClicked);
}

void TTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FLastPress.isValid()
        && FLastPress.elapsed() < QApplication::doubleClickInterval()) {
        // Invalidating makes a third quick press start a new pair instead of counting as another
        // double-click.
        FLastPress.invalidate();
        emit DoubleClicked();
        event->accept();
        return;
    }
    // Any other press restarts the clock and goes on to TTitleStrip, which moves the window.
    FLastPress.start();
    TTitleStrip::mousePressEvent(event);
}

void TTitleBar::resizeEvent(QResizeEvent* event)
{
    // Offsets are from the right edge: at width 592 the close button sits at 540 and minimise at
    // 513, the constructor's places, with minimise's 27 pixels ending where close begins.
    FClose->move(width() - 52, FClose->y());
    FMinimise->move(width() - 79, FMinimise->y());
    TTitleStrip::resizeEvent(event);
}
