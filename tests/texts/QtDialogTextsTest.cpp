#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "QtDialogTexts.h"

namespace {
QString Replace() { return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"); }

// The texts of the buttons of Qt's own save dialog (the one used when the desktop has none).
QStringList SaveDialogButtonTexts()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            texts << button->text();
    return texts;
}
}

// Qt's standard dialogs read in the window's language while the translator lives, and
// fall back to English once it is gone.
TEST(QtDialogTexts, StandardDialogsSpeakTheBuiltInLanguage)
{
    ASSERT_EQ(BuiltInLanguage(), QStringLiteral("zh_CN"));
    {
        std::unique_ptr<QTranslator> texts = LoadQtDialogTexts();
        ASSERT_TRUE(texts) << "the Qt translations package is missing";
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("取消"));
        EXPECT_EQ(Replace(), QString::fromUtf8("%1 已存在。\n您想要替换它吗？"));
        EXPECT_TRUE(SaveDialogButtonTexts().contains(QString::fromUtf8("保存(&S)"))) << SaveDialogButtonTexts().join(u',').toStdString();
    }
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(Replace().startsWith(QStringLiteral("%1 already exists.")));
}
