#pragma once
#include "DialogChrome.h"

class QLabel;
class QPushButton;
class QWidget;
class TTitleStrip;
class TUrlLabel;
class TGradientSeparator;

// Shows the About box modally; it is made afresh and destroyed each time.
void ShowAboutBox(QWidget* parent = nullptr);

// The About box: product name, edition, two links, a notice line and OK. Its parts answer
// to their object names: ProductLabel, EditionLabel, HomepageLink, EmailLink, Separator,
// NoticeLabel, TitleStrip, OkButton.
class TAboutBox : public TSkinnedDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner);

    void done(int result) override;

private:
    QLabel* FProductLabel = nullptr;
    QLabel* FEditionLabel = nullptr;
    TUrlLabel* FHomepageLink = nullptr;
    TUrlLabel* FEmailLink = nullptr;
    TGradientSeparator* FSeparator = nullptr;
    QLabel* FNoticeLabel = nullptr;
    TTitleStrip* FTitleStrip = nullptr;
    QPushButton* FOkButton = nullptr;
};

// The box while it is shown, nullptr otherwise.
TAboutBox* ShownAboutBox();
