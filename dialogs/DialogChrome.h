#pragma once
#include <QDialog>
#include <QFont>
#include <QPointer>

#include "BuiltInTexts.h"
#include "FormShadow.h"

class QLabel;
class TPictureButton;
struct TSkinLayout;

// What the two dialogs share: a frameless modal window with the skin picture beneath
// everything, the rounded shape, a tinted shadow that hears of every show and
// hide before the default handling, and the close button at the top right.
class TSkinnedDialog : public QDialog {
    Q_OBJECT
public:
    TFormShadow* Shadow() const { return FShadow; }
    QLabel* SkinPicture() const { return FSkinPicture; }
    TPictureButton* CloseButton() const { return FCloseButton; }

    // Centres the dialog on `owner`'s window, or on its screen without one.
    void CentreOn(QWidget* owner);

protected:
    TSkinnedDialog(QWidget* owner, const TSkinLayout& skin, const QPoint& closeButtonAt);
    ~TSkinnedDialog() override;

    // Makes the shadow (attached and tinted); called by each dialog's creation code
    // right after the rounded shape is set.
    void CreateShadow();
    void ReleaseShadow();
    // The close button's tooltip, which is its name to assistive technology as well.
    void NameCloseButton(const QString& hint);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* FSkinPicture = nullptr;
    TPictureButton* FCloseButton = nullptr;
    QPointer<TFormShadow> FShadow;
};

// The built-in texts' font ("宋体", 9 points unless told), with a CJK face standing in
// where it is not installed.
QFont BuiltInDialogFont(int points = BuiltInFontPoints);
// Tahoma at a pixel height, with a common sans face standing in.
QFont TahomaFont(int pixelHeight, bool bold = false);
