#include "UnitAbout.h"

#include <QLabel>
#include <QPushButton>

#include <QPointer>

#include "AboutWidgets.h"
#include "PictureButton.h"
#include "SkinPainter.h"
#include "TitleStrip.h"

namespace {
// Guarded: a box destroyed with its parent while shown is no longer handed out.
QPointer<TFrmAbout> FrmAbout;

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

QString AboutHomepage() { return QStringLiteral("https://tessary.example.org"); }
QString AboutEmail() { return QStringLiteral("tessary@example.org"); }
QString AboutNotice() { return QStringLiteral("Tessary is free software; cuts are made frame by frame."); }

TFrmAbout::TFrmAbout(QWidget* owner) : TSkinnedDialog(owner, AboutSkin(), QPoint(366, 1))
{
    setObjectName(QStringLiteral("FrmAbout"));
    setFont(TahomaFont(11));

    RzLabel1 = new TShadowTextLabel(QStringLiteral("Tessary"), this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setGeometry(16, 32, 385, 45);
    RzLabel1->setFont(TahomaFont(32, true));
    RzLabel2 = new TShadowTextLabel(QStringLiteral("Free version 1.0"), this);
    RzLabel2->setObjectName(QStringLiteral("RzLabel2"));
    RzLabel2->setGeometry(16, 74, 385, 23);
    RzLabel2->setFont(TahomaFont(11, true));

    QFont linkFont = TahomaFont(11);
    linkFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    linkFont.setUnderline(true);
    RzURLLabel1 = new TUrlLabel(QStringLiteral("Homepage: "), QUrl(), this);
    RzURLLabel1->setObjectName(QStringLiteral("RzURLLabel1"));
    RzURLLabel1->setFont(linkFont);
    RzURLLabel1->move(127, 128);
    RzURLLabel2 = new TUrlLabel(QStringLiteral("Email: ") + AboutEmail(),
                                QUrl(QStringLiteral("mailto:") + AboutEmail()), this);
    RzURLLabel2->setObjectName(QStringLiteral("RzURLLabel2"));
    RzURLLabel2->setFont(linkFont);
    FitCentred(RzURLLabel2, 147, 152, 128);

    RzSeparator1 = new TGradientSeparator(this);
    RzSeparator1->setObjectName(QStringLiteral("RzSeparator1"));
    RzSeparator1->setGeometry(6, 228, 406, 1);

    Label1 = new QLabel(AboutNotice(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(TahomaFont(9));
    Label1->setAlignment(Qt::AlignCenter);
    FitCentred(Label1, 97, 216, 244);

    // Made after the title labels, so it lies over them: a press on them drags the box.
    Label10 = new TTitleStrip(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(0, 0, 418, 105);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(172, 244, 75, 23);
    BtnOk->setDefault(true);
    BtnOk->setAttribute(Qt::WA_Hover);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

    BtnSysClose->raise();  // over the strip, taking its own presses
    BtnSysClose->setFocusPolicy(Qt::TabFocus);  // here, unlike the other windows, Tab reaches it
    BtnSysClose->setToolTip(QStringLiteral("Close"));
    connect(BtnSysClose, &QAbstractButton::clicked, this, [this] { BtnSysCloseClick(); });
    setTabOrder(BtnOk, BtnSysClose);
    FormCreate();
}

void TFrmAbout::FormCreate() { CreateShadow(); }

void TFrmAbout::SetAboutTexts()
{
    setFont(BuiltInDialogFont(9));
    BtnOk->setText(QStringLiteral("确定(&O)"));
    RzLabel1->setText(QStringLiteral("Tessary"));
    RzLabel2->setText(QStringLiteral("免费版 2.2.0"));
    BtnSysClose->setToolTip(QStringLiteral("关闭"));
    RzURLLabel1->setText(QStringLiteral("Homepage: ") + AboutHomepage());
    RzURLLabel1->SetTarget(QUrl(AboutHomepage()));
    FitCentred(RzURLLabel1, 127, 128, 164);
}

// Every end of the modal loop passes here: the shadow goes before the box is hidden,
// so the hide that follows finds none.
void TFrmAbout::done(int result)
{
    FormClose();
    TSkinnedDialog::done(result);
}

void TFrmAbout::FormClose() { ReleaseShadow(); }

void TFrmAbout::BtnSysCloseClick() { reject(); }

TFrmAbout* AboutBox() { return FrmAbout; }

void ShowAboutBox(QWidget* parent)
{
    // Guarded: a parent destroyed while the box is shown takes the box with it.
    QPointer<TFrmAbout> box = new TFrmAbout(parent);
    FrmAbout = box;
    box->SetAboutTexts();
    box->CentreOn(parent);
    // OK comes first in the tab order, so it starts with the focus.
    box->BtnOk->setFocus();
    box->exec();
    FrmAbout = nullptr;
    delete box.data();
}
