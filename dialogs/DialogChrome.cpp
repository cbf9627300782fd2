/*
 * Builds the shared frame of the skinned dialogs: a fixed-size, frameless, modal QDialog whose
 * first child is a label holding the painted skin, with a picture close button above it. A
 * subclass calls CreateShadow once its own parts exist. From then on the shadow follows every show
 * and hide until ReleaseShadow or the destructor deletes it. Two font helpers supply family lists
 * with fallback faces.
 */
#include "DialogChrome.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

#include "BorderlessChrome.h"
#include "PictureButton.h"
#include "SkinPainter.h"
#include "EditorPictures.h"

TSkinnedDialog::TSkinnedDialog(QWidget* owner, const TSkinLayout& skin, const QPoint& closeButtonAt)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(skin.Size);
    // It is created before any subclass child, so it lies beneath all of them.
    FSkinPicture = new QLabel(this);
    FSkinPicture->setObjectName(QStringLiteral("SkinPicture"));
    FSkinPicture->setGeometry(0, 0, skin.Size.width(), skin.Size.height());
    FSkinPicture->setPixmap(QPixmap::fromImage(PaintSkin(skin)));

    FCloseButton = new TPictureButton(this);
    FCloseButton->setObjectName(QStringLiteral("CloseButton"));
    FCloseButton->setGeometry(QRect(closeButtonAt, QSize(40, 20)));
    FCloseButton->SetPictures(DrawChromeButton(true, false), DrawChromeButton(true, true));
}

TSkinnedDialog::~TSkinnedDialog() { ReleaseShadow(); }

void TSkinnedDialog::CreateShadow()
{
    // The rounded shape is cut from the skin picture's rectangle before the shadow is attached.
    ApplyRoundedShape(this, FSkinPicture->geometry());
    FShadow = new TFormShadow;
    FShadow->SetForm(this);
    FShadow->SetShadowColor(ShadowTint);
}

void TSkinnedDialog::ReleaseShadow()
{
    // Deleting a null pointer does nothing, so a second call, from done and then the destructor,
    // is harmless.
    delete FShadow.data();
    FShadow = nullptr;
}

void TSkinnedDialog::NameCloseButton(const QString& hint)
{
    FCloseButton->setToolTip(hint);
    FCloseButton->setAccessibleName(hint);
}

void TSkinnedDialog::CentreOn(QWidget* owner)
{
    QRect area;
    // Example: an owner window 1000 x 800 at (100, 50) and a 418 x 283 dialog give (100 + 291, 50
    // + 258) = (391, 308).
    if (owner)
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no owner and no screen the area stays invalid, and the dialog keeps its position.
    if (area.isValid())
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// The shadow hears first, then the default handling runs.
void TSkinnedDialog::showEvent(QShowEvent* event)
{
    if (FShadow)
        FShadow->SetShown(true);
    QDialog::showEvent(event);
}

void TSkinnedDialog::hideEvent(QHideEvent* event)
{
    if (FShadow)
        FShadow->SetShown(false);
    QDialog::hideEvent(event);
}

QFont BuiltInDialogFont(int points)
{
    QFont font;
    font.setFamilies(QStringList{BuiltInFontFamily()} + BuiltInFontStandIns());
    font.setPointSize(points);
    return font;
}

QFont TahomaFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("WenQuanYi Zen Hei")});
    // A pixel size, unlike BuiltInDialogFont's point size, fixes the height in device pixels.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
