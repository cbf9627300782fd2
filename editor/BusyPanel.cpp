/*
 * A white-filled panel with a drawn 190 x 50 ground and a text label over it. ShowBusy keeps its
 * text, so each progress update rewrites the label as that text followed by the percent.
 */
#include "BusyPanel.h"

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
    // The label is only moved, not laid out, so it has to be resized to fit each new text.
    FText->adjustSize();
}

QString TBusyPanel::Text() const { return FText->text(); }

void TBusyPanel::ShowBusy(const QString& text)
{
    FBusyText = text;
    SetText(text);
    show();
}

void TBusyPanel::ShowProgress(int percent)
{
    SetText(FBusyText + QStringLiteral(" %1%").arg(percent));
}
