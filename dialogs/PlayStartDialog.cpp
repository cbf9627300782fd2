#include "PlayStartDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "BuiltInTexts.h"
#include "KeyColour.h"
#include "MarkerLoader.h"
#include "PictureButton.h"
#include "SkinColours.h"
#include "SkinPainter.h"

namespace {
// Outlives every call; cleared by Qt when the owning editor window destroys the dialog,
// so a later call never reaches a dead dialog.
QPointer<TPlayStartDialog> TheDialog;

TSkinLayout PlayStartSkin()
{
    TSkinLayout skin;
    skin.Size = QSize(340, 180);
    skin.TitleBottom = 26;
    skin.BodyBottom = 175;
    skin.InfoSign = true;
    return skin;
}

QLabel* MakePicture(QWidget* parent, const char* name, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(70, top, 16, 16);
    return label;
}

// A choice whose caption turns to the skin's blue while the mouse is over it.
class THoverRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QPalette hot = palette();
        hot.setColor(QPalette::WindowText, SkinDeepBlue);
        setPalette(hot);
        QRadioButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        setPalette(QPalette());
        QRadioButton::leaveEvent(event);
    }
};

QRadioButton* MakeChoice(QWidget* parent, const char* name, int top, const QString& caption)
{
    auto* button = new THoverRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(92, top, 241, 17);
    button->setAttribute(Qt::WA_Hover);
    return button;
}

QPushButton* MakePushButton(QWidget* parent, const char* name, int left, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 141, 75, 23);
    button->setAttribute(Qt::WA_Hover);
    return button;
}

}  // namespace

TPlayStartDialog::TPlayStartDialog(QWidget* editor) : TSkinnedDialog(editor, PlayStartSkin(), QPoint(287, 1))
{
    const TPlayStartTexts texts = BuiltInPlayStartTexts();
    setObjectName(QStringLiteral("PlayStartDialog"));
    setAccessibleName(texts.Name);
    setFont(BuiltInDialogFont());  // every part takes the dialog's font
    FStartMarkerPicture = MakePicture(this, "StartMarkerPicture", 52);
    FEndMarkerPicture = MakePicture(this, "EndMarkerPicture", 76);
    FCurrentPositionPicture = MakePicture(this, "CurrentPositionPicture", 100);
    FCurrentPositionPicture->setPixmap(QPixmap::fromImage(WithTransparentBackground(DrawCurrentPositionPicture())));
    FFromStartChoice = MakeChoice(this, "FromStartChoice", 52, texts.FromStart);
    FFromEndChoice = MakeChoice(this, "FromEndChoice", 76, texts.FromEnd);
    FFromCurrentChoice = MakeChoice(this, "FromCurrentChoice", 100, texts.FromCurrent);
    FFromStartChoice->setChecked(true);
    FOkButton = MakePushButton(this, "OkButton", 148, texts.Ok);
    FOkButton->setDefault(true);
    FCancelButton = MakePushButton(this, "CancelButton", 228, texts.Cancel);
    connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The close button is one more way out without a choice.
    connect(CloseButton(), &QAbstractButton::clicked, this, &QDialog::reject);
    NameCloseButton(texts.CloseHint);
    setTabOrder(FFromStartChoice, FFromEndChoice);
    setTabOrder(FFromEndChoice, FFromCurrentChoice);
    setTabOrder(FFromCurrentChoice, FOkButton);
    setTabOrder(FOkButton, FCancelButton);
    CreateShadow();  // rounded shape first, then the shadow
    LoadMarkerPictures();
}

// The window's own marker pictures, found as the window finds them.
void TPlayStartDialog::LoadMarkerPictures()
{
    FStartMarkerPicture->setPixmap(QPixmap::fromImage(LoadMarkerPicture(TMarkerKind::Start, true)));
    FEndMarkerPicture->setPixmap(QPixmap::fromImage(LoadMarkerPicture(TMarkerKind::End, true)));
}

int TPlayStartDialog::Choice() const
{
    if (FFromStartChoice->isChecked())
        return 0;
    if (FFromEndChoice->isChecked())
        return 1;
    if (FFromCurrentChoice->isChecked())
        return 2;
    return -1;
}

TPlayStartDialog* ExistingPlayStartDialog() { return TheDialog; }

int ShowPlayStartDialog(QWidget* editor)
{
    if (!TheDialog)
        TheDialog = new TPlayStartDialog(editor);
    TPlayStartDialog* dialog = TheDialog;
    dialog->CentreOn(editor ? editor : dialog->parentWidget());
    const int result = dialog->exec();
    if (!TheDialog)
        return -1;  // destroyed while it was shown (its owner went away)
    return result == QDialog::Accepted ? dialog->Choice() : -1;
}

QImage DrawCurrentPositionPicture()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(SeeThroughMagenta);
    QPainter p(&picture);
    // A play head: a short blue bar with a triangle on top, over a grey timeline.
    p.fillRect(QRect(1, 11, 14, 2), QColor(150, 150, 150));
    p.fillRect(QRect(7, 4, 2, 11), SkinBandDark);
    p.setPen(Qt::NoPen);
    p.setBrush(SkinDeepBlue);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(12, 1), QPoint(8, 6), QPoint(7, 6)}));
    return picture;
}
