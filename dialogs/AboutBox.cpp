#include "AboutBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "AboutWidgets.h"
#include "BuiltInTexts.h"
#include "PictureButton.h"
#include "SkinPainter.h"
#include "TitleStrip.h"

namespace {
// Guarded: a box destroyed with its parent while shown is no longer handed out.
QPointer<TAboutBox> ShownBox;

TSkinLayout AboutSkin()
{
    TSkinLayout skin;
    skin.Size = QSize(418, 283);
    skin.TitleBottom = 104;
    skin.BodyBottom = 278;
    skin.ClosingLines = 2;  // with the frame below them, three lines close the body
    return skin;
}

// Link captions grow with their text; they stay centred where the layout put them.
void FitCentred(QLabel* label, int left, int top, int width)
{
    label->adjustSize();
    const int centre = left + width / 2;
    label->move(centre - label->width() / 2, top);
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : TSkinnedDialog(owner, AboutSkin(), QPoint(366, 1))
{
    const TAboutTexts texts = BuiltInAboutTexts();
    setObjectName(QStringLiteral("AboutBox"));
    setAccessibleName(texts.Name);
    setFont(BuiltInDialogFont());  // reaches OK; the labels and links keep fonts of their own

    FProductLabel = new TShadowTextLabel(texts.ProductName, this);
    FProductLabel->setObjectName(QStringLiteral("ProductLabel"));
    FProductLabel->setGeometry(16, 32, 385, 45);
    FProductLabel->setFont(TahomaFont(32, true));
    FEditionLabel = new TShadowTextLabel(texts.Edition, this);
    FEditionLabel->setObjectName(QStringLiteral("EditionLabel"));
    FEditionLabel->setGeometry(16, 74, 385, 23);
    FEditionLabel->setFont(TahomaFont(11, true));

    QFont linkFont = TahomaFont(11);
    linkFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    linkFont.setUnderline(true);
    FHomepageLink = new TUrlLabel(texts.HomepageCaption, QUrl(texts.Homepage), this);
    FHomepageLink->setObjectName(QStringLiteral("HomepageLink"));
    FHomepageLink->setFont(linkFont);
    FitCentred(FHomepageLink, 127, 128, 164);
    FEmailLink = new TUrlLabel(texts.EmailCaption, QUrl(QStringLiteral("mailto:") + texts.Email), this);
    FEmailLink->setObjectName(QStringLiteral("EmailLink"));
    FEmailLink->setFont(linkFont);
    FitCentred(FEmailLink, 147, 152, 128);

    FSeparator = new TGradientSeparator(this);
    FSeparator->setObjectName(QStringLiteral("Separator"));
    FSeparator->setGeometry(6, 228, 406, 1);

    FNoticeLabel = new QLabel(texts.Notice, this);
    FNoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    FNoticeLabel->setFont(TahomaFont(9));
    FNoticeLabel->setAlignment(Qt::AlignCenter);
    FitCentred(FNoticeLabel, 97, 216, 244);

    // Made after the title labels, so it lies over them: a press on them drags the box.
    FTitleStrip = new TTitleStrip(this);
    FTitleStrip->setObjectName(QStringLiteral("TitleStrip"));
    FTitleStrip->setGeometry(0, 0, 418, 105);

    FOkButton = new QPushButton(texts.Ok, this);
    FOkButton->setObjectName(QStringLiteral("OkButton"));
    FOkButton->setGeometry(172, 244, 75, 23);
    FOkButton->setDefault(true);
    FOkButton->setAttribute(Qt::WA_Hover);
    connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);

    CloseButton()->raise();  // over the strip, taking its own presses
    CloseButton()->setFocusPolicy(Qt::TabFocus);  // here, unlike the other windows, Tab reaches it
    NameCloseButton(texts.CloseHint);
    connect(CloseButton(), &QAbstractButton::clicked, this, &QDialog::reject);
    setTabOrder(FOkButton, CloseButton());
    // OK comes first in the tab order, so it starts with the focus.
    FOkButton->setFocus();
    CreateShadow();
}

// Every end of the modal loop passes here: the shadow goes before the box is hidden,
// so the hide that follows finds none.
void TAboutBox::done(int result)
{
    ReleaseShadow();
    TSkinnedDialog::done(result);
}

TAboutBox* ShownAboutBox() { return ShownBox; }

void ShowAboutBox(QWidget* parent)
{
    // Guarded: a parent destroyed while the box is shown takes the box with it.
    QPointer<TAboutBox> box = new TAboutBox(parent);
    ShownBox = box;
    box->CentreOn(parent);
    box->exec();
    ShownBox = nullptr;
    delete box.data();
}
