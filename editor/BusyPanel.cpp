#include "BusyPanel.h"

#include <QCoreApplication>
#include <QLabel>

#include "BuiltInTexts.h"
#include "EditorPictures.h"
#include "Placing.h"

TBusyPanel::TBusyPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BusyPanel"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* ground = Place(new QLabel(this), "BusyGround", 0, 0, 190, 50);
    ground->setPixmap(DrawBusyPanel(QSize(190, 50)));
    FText = new QLabel(this);
    FText->setObjectName(QStringLiteral("BusyText"));
    SetTextColour(FText, Qt::white);
    FText->move(32, 19);
    SetText(BuiltInMessages().Ms_Opening);
    hide();
}

void TBusyPanel::SetText(const QString& text)
{
    FText->setText(text);
    FText->adjustSize();
}

QString TBusyPanel::Text() const { return FText->text(); }

void TBusyPanel::ShowBusy(const QString& text)
{
    SetText(text);
    show();
    // One pass so the panel is painted; clicks waiting in the queue must not start a second run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
