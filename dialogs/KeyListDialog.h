#pragma once
#include "DialogChrome.h"

class QPushButton;
class QTreeWidget;
class TTitleStrip;

// Shows the key list modally; it is made afresh and destroyed each time.
void ShowKeyListDialog(QWidget* owner = nullptr);

// Every key of the window, grouped by task, in a list that reads like a table: a group's
// title, then its keys and what they do. Its parts answer to their object names:
// TitleLabel, TitleStrip, KeyList, OkButton.
class TKeyListDialog : public TSkinnedDialog {
    Q_OBJECT
public:
    explicit TKeyListDialog(QWidget* owner);

    QTreeWidget* List() const { return FList; }
    void done(int result) override;

private:
    void FillList();

    QTreeWidget* FList = nullptr;
    TTitleStrip* FTitleStrip = nullptr;
    QPushButton* FOkButton = nullptr;
};
