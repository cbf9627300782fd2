#include "UnitPlayMsg.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "AppFolder.h"
#include "KeyColour.h"
#include "PictureButton.h"
#include "SkinPainter.h"

namespace {
// Outlives every call; cleared by Qt when the owning editor window destroys the dialog,
// so a later call never reaches a dead dialog.
QPointer<TFrmPlayMsg> FrmPlayMsg;

TSkinLayout PlayMsgSkin()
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
        hot.setColor(QPalette::WindowText, QColor(25, 103, 147));
        setPalette(hot);
        QRadioButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        setPalette(QPalette());
        QRadioButton::leaveEvent(event);
    }
};

QRadioButton* MakeChoice(QWidget* parent, const char* name, int top, const char* designText)
{
    auto* button = new THoverRadioButton(QLatin1String(designText), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(92, top, 241, 17);
    button->setAttribute(Qt::WA_Hover);
    return button;
}

QPushButton* MakePushButton(QWidget* parent, const char* name, int left, const char* designText)
{
    auto* button = new QPushButton(QLatin1String(designText), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 141, 75, 23);
    button->setAttribute(Qt::WA_Hover);
    return button;
}

// Loads one marker picture file; a failure is reported as false and shows nothing.
bool LoadMarker(QLabel* target, const QString& fileName)
{
    QImage picture;
    if (!picture.load(AppFolder() + fileName))
        return false;
    target->setPixmap(QPixmap::fromImage(WithBottomLeftTransparent(picture)));
    return true;
}
}  // namespace

TFrmPlayMsg::TFrmPlayMsg(QWidget* editor) : TSkinnedDialog(editor, PlayMsgSkin(), QPoint(287, 1))
{
    setObjectName(QStringLiteral("FrmPlayMsg"));
    setFont(TahomaFont(11));
    Image1 = MakePicture(this, "Image1", 52);
    Image2 = MakePicture(this, "Image2", 76);
    Image3 = MakePicture(this, "Image3", 100);
    Image3->setPixmap(QPixmap::fromImage(WithBottomLeftTransparent(DrawCurrentPositionPicture())));
    RadioButton1 = MakeChoice(this, "RadioButton1", 52, "Play from Start Tag");
    RadioButton2 = MakeChoice(this, "RadioButton2", 76, "Play from End Tag");
    RadioButton3 = MakeChoice(this, "RadioButton3", 100, "Play from Current");
    RadioButton1->setChecked(true);
    BtnOk = MakePushButton(this, "BtnOk", 148, "&Ok");
    BtnOk->setDefault(true);
    BtnCancel = MakePushButton(this, "BtnCancel", 228, "&Cancel");
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The close button is one more way out without a choice.
    connect(BtnSysClose, &QAbstractButton::clicked, this, &QDialog::reject);
    BtnSysClose->setToolTip(QStringLiteral("Close"));
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, BtnOk);
    setTabOrder(BtnOk, BtnCancel);
    FormCreate();
}

void TFrmPlayMsg::FormCreate()
{
    CreateShadow();  // rounded shape first, then the shadow
    LoadMarkerPictures();
}

// A missing or unreadable start-marker picture skips the end marker too; nothing is said.
void TFrmPlayMsg::LoadMarkerPictures()
{
    if (LoadMarker(Image1, QStringLiteral("MarkStart.bmp")))
        LoadMarker(Image2, QStringLiteral("MarkEnd.bmp"));
}

void TFrmPlayMsg::SetPlayMsgTexts()
{
    setFont(BuiltInDialogFont(9));
    BtnOk->setText(QStringLiteral("确定(&O)"));
    BtnCancel->setText(QStringLiteral("取消(&C)"));
    RadioButton1->setText(QStringLiteral("从起始标志开始播放"));
    RadioButton2->setText(QStringLiteral("从结束标志开始播放"));
    RadioButton3->setText(QStringLiteral("从当前位置开始播放"));
    BtnSysClose->setToolTip(QStringLiteral("关闭"));
}

int TFrmPlayMsg::GetPlayChoice() const
{
    if (RadioButton1->isChecked())
        return 0;
    if (RadioButton2->isChecked())
        return 1;
    if (RadioButton3->isChecked())
        return 2;
    return -1;
}

TFrmPlayMsg* PlayMsgDialog() { return FrmPlayMsg; }

int ShowPlayStartDialog(QWidget* editor)
{
    if (!FrmPlayMsg)
        FrmPlayMsg = new TFrmPlayMsg(editor);
    TFrmPlayMsg* dialog = FrmPlayMsg;
    dialog->SetPlayMsgTexts();
    dialog->CentreOn(editor ? editor : dialog->parentWidget());
    const int result = dialog->exec();
    if (!FrmPlayMsg)
        return -1;  // destroyed while it was shown (its owner went away)
    return result == QDialog::Accepted ? dialog->GetPlayChoice() : -1;
}

QImage DrawCurrentPositionPicture()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));  // the see-through background
    QPainter p(&picture);
    // A play head: a short blue bar with a triangle on top, over a grey timeline.
    p.fillRect(QRect(1, 11, 14, 2), QColor(150, 150, 150));
    p.fillRect(QRect(7, 4, 2, 11), QColor(46, 132, 175));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 103, 147));
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(12, 1), QPoint(8, 6), QPoint(7, 6)}));
    return picture;
}
