#include "KeyListDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "AboutWidgets.h"
#include "KeyListTexts.h"
#include "PictureButton.h"
#include "SkinPainter.h"
#include "TitleStrip.h"

namespace {
constexpr int DialogWidth = 500;
constexpr int DialogHeight = 420;
constexpr int TitleBottom = 26;

TSkinLayout KeyListSkin()
{
    TSkinLayout skin;
    skin.Size = QSize(DialogWidth, DialogHeight);
    skin.TitleBottom = TitleBottom;
    skin.BodyBottom = DialogHeight - 5;
    skin.InfoSign = true;
    return skin;
}
}  // namespace

TKeyListDialog::TKeyListDialog(QWidget* owner) : TSkinnedDialog(owner, KeyListSkin(), QPoint(DialogWidth - 52, 1))
{
    const TKeyListTexts texts = BuiltInKeyListTexts();
    setObjectName(QStringLiteral("KeyListDialog"));
    setWindowTitle(texts.Title);
    setAccessibleName(texts.Title);
    setFont(BuiltInDialogFont());

    auto* title = new TShadowTextLabel(texts.Title, this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setGeometry(30, 3, DialogWidth - 90, TitleBottom - 5);
    // Made after the title, so it lies over it: a press on the title drags the dialog.
    FTitleStrip = new TTitleStrip(this);
    FTitleStrip->setObjectName(QStringLiteral("TitleStrip"));
    FTitleStrip->setGeometry(0, 0, DialogWidth, TitleBottom + 1);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("KeyList"));
    FList->setGeometry(12, TitleBottom + 10, DialogWidth - 24, DialogHeight - TitleBottom - 60);
    FList->setAccessibleName(texts.Title);
    FList->setHeaderLabels({texts.KeyColumn, texts.ActionColumn});
    FList->setRootIsDecorated(false);
    FList->setIndentation(10);
    FList->setItemsExpandable(false);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->header()->setStretchLastSection(true);
    FillList();

    FOkButton = new QPushButton(texts.Ok, this);
    FOkButton->setObjectName(QStringLiteral("OkButton"));
    FOkButton->setGeometry((DialogWidth - 75) / 2, DialogHeight - 38, 75, 23);
    FOkButton->setDefault(true);
    FOkButton->setAttribute(Qt::WA_Hover);
    connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);

    CloseButton()->raise();  // over the strip, taking its own presses
    CloseButton()->setFocusPolicy(Qt::TabFocus);
    NameCloseButton(texts.CloseHint);
    connect(CloseButton(), &QAbstractButton::clicked, this, &QDialog::reject);
    setTabOrder(FList, FOkButton);
    setTabOrder(FOkButton, CloseButton());
    // The list starts with the focus, so the arrows read it at once.
    FList->setFocus();
    CreateShadow();
}

void TKeyListDialog::FillList()
{
    const TKeyListTexts texts = BuiltInKeyListTexts();
    for (const TKeyListGroup& group : BuiltInKeyList()) {
        auto* heading = new QTreeWidgetItem(FList, {group.Title});
        heading->setFirstColumnSpanned(true);
        QFont bold = font();
        bold.setBold(true);
        heading->setFont(0, bold);
        heading->setFlags(Qt::ItemIsEnabled);
        for (const TKeyListEntry& entry : group.Entries) {
            auto* line = new QTreeWidgetItem(heading, {entry.Keys.join(texts.KeySeparator), entry.Action});
            line->setToolTip(1, entry.Action);  // whole, where the column cuts it short
        }
        heading->setExpanded(true);
    }
    FList->setColumnWidth(0, 200);
}

// Every end of the modal loop passes here: the shadow goes before the dialog is hidden.
void TKeyListDialog::done(int result)
{
    ReleaseShadow();
    TSkinnedDialog::done(result);
}

void ShowKeyListDialog(QWidget* owner)
{
    // Guarded: an owner destroyed while the dialog is shown takes the dialog with it.
    QPointer<TKeyListDialog> dialog = new TKeyListDialog(owner);
    dialog->CentreOn(owner);
    dialog->exec();
    delete dialog.data();
}
